#pragma once
// The schema's own upgrades: a database an older program made is brought to
// CurrentSchemaVersion when it is opened, one version at a time, after a verified backup.
// Called once the database is open and known to be the program's (kept apart from the
// open-time checks so the two can change independently).

#include "data/DbSchema.h"

#include <QList>
#include <QString>
#include <functional>

class TDatabase;

struct TSchemaStep {
    int ToVersion = 0;                       // the version the database has after the step
    std::function<void(TDatabase&)> Apply;   // the statements; run inside the step's transaction
};

// The program's steps, in version order (version 1 is the first).
const QList<TSchemaStep>& SchemaSteps();

// Each of the print groups that has no template gets its default ones (DefaultTemplates()),
// for groups older databases were created without. A group that has a template keeps it as
// it is, whether the user's own or an older default.
void AddMissingTemplates(TDatabase& db, const QList<int>& groups);

// When the database connected as Database is older than the target: a backup (see
// SchemaUpgradeBackupFile), then each step with the dbversion row in its own transaction.
// Returns the backup file, empty when the database was current or not initialised. Throws
// Exception when the database is newer than the program, a step is missing or fails (that
// step rolled back, the backup kept).
QString UpgradeSchema(const QList<TSchemaStep>& steps = SchemaSteps(), int targetVersion = CurrentSchemaVersion);

// Where the backup before an upgrade goes: the backup folder of the settings, else beside a
// SQLite file, else the user's home folder; "upgrade-v<version>-<yyyyMMddhhmmss>.bak".
QString SchemaUpgradeBackupFile(int fromVersion);
