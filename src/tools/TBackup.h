#pragma once
// Backing up and restoring the program's database (Database), verified both ways.
//
// SQLite: the online backup API copies the open database page by page while it is in use (no
// copy of a file being written); a restore copies a backup that passed SQLite's integrity check
// into the open database in one step, so the program goes on with the restored data.
// PostgreSQL: pg_dump in custom format and pg_restore (PgClientTools.h). A dump is taken from
// the same snapshot the checksums are read from, and is restored into a scratch database to be
// checked; a login that may not create databases gets the checks that need none (the archive's
// table of contents and each table's rows).
//
// A backup is reported done only when it opens and every table's row count and checksum equal
// the source's. It is written to a new file or over an earlier backup of this program, never
// through a symbolic link. A restore replaces only a database of this program or an empty one,
// only from a backup of this program, refuses while other workstations use the database and
// leaves it untouched when the backup is damaged. Failures throw Exception with the reason in
// Chinese.

#include <QDate>
#include <QString>
#include <QStringList>

class TDatabase;

class TBackup {
public:
    TBackup() = delete;

    // Writes a verified backup of Database to the file, replacing an earlier backup there.
    // Returns empty when every check was made, otherwise the sentence saying which one could not
    // be and what was checked instead.
    static QString BackupTo(const QString& file);
    // Replaces the data of Database with the backup's. Refuses (throws) while others are
    // connected, and when the backup is damaged or not a database of this program.
    static void RestoreFrom(const QString& file);

    // Who else is connected to the database ("user@host (program)"); SQLite cannot name them
    // and gives one entry while another connection holds the file.
    static QStringList OtherUsers(TDatabase& db);

    // The plan of the backup settings: 0 never, 1 at every close, 2 on Mondays, 3 on the 1st.
    static bool PlanDueOn(int plan, const QDate& day);
    // "<folder>bak<yyyymmdd>.bak"; the folder ends with a separator.
    static QString AutoBackupFile(const QString& folder, const QDate& day);
    // Reads the settings and backs up when the plan asks for it on that day; an error is shown
    // as an information box and never stops the caller. True when a backup was written.
    static bool AutoBackup(const QDate& day = QDate::currentDate());
};

// The single row of [backup]: the plan and the folder.
struct TBackupSettings {
    int TypeId = 0;
    QString BackDir;

    static TBackupSettings Load();
    // Stores the plan and the folder with a final separator added when missing.
    void Save() const;
};

// A folder text ending in a separator: "\" or "/" is kept, otherwise the platform's is added.
QString WithFinalSeparator(const QString& folder);
