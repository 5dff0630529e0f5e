#pragma once
// Installs the editors of the master tables as the cached lists' editor hooks, and the
// printing window as their list printer. Called once at start (and by tests).
void InstallMasterEditors();
