#pragma once
// An upgrade script stored in the table upgrade: one line each, the first naming the old
// database (never run), blank lines and "//" comments skipped, "msg:" shown, "cnf:" asked
// (OK or Cancel), every other line an SQL statement in which "%dir" becomes the program folder
// and "%mdb" the program folder + "/" + the first line (either case).
//
// The statements run in one transaction on Database. The messages and questions are shown
// before it begins, so no box waits for the user while the database is locked; a Cancel runs
// nothing. A failing statement rolls everything back and is reported after the rollback.
// Jet database passwords do not exist on SQLite and PostgreSQL: there is nothing to remove
// from or give back to an old file.

#include <QString>
#include <functional>

class TUpgradeScript {
public:
    TUpgradeScript() = delete;
    // Only sa (others get the refusal and EAbort). True when every statement ran and was committed. The progress callback gets the line
    // count and the number of lines done.
    static bool Run(const QString& script, const QString& programFolder,
                    const std::function<void(int count, int position)>& progress = {});
};
