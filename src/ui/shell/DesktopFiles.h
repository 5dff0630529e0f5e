#pragma once
// The two places where the grid services meet the desktop: the save dialog and opening a file
// with the desktop's own program. Tests replace both so that nothing is shown or started.

#include <QString>

#include <functional>

// Asks for a file to write. `filter` is in the program's form "网页文件(*.htm;*.html)|*.htm;*.html";
// `defaultSuffix` is added when the name has none. Empty when cancelled.
QString ChooseSaveFile(const QString& filter, const QString& defaultSuffix, const QString& fileName = {});
// Opens the file with the program the desktop associates with it; false when that fails.
bool OpenWithDesktop(const QString& fileName);

using SaveFileChooser = std::function<QString(const QString& filter, const QString& suffix, const QString& fileName)>;
using FileOpener = std::function<bool(const QString& fileName)>;
// Replace the dialog and the opener (empty functions restore the desktop's).
void SetSaveFileChooser(SaveFileChooser chooser);
void SetFileOpener(FileOpener opener);
