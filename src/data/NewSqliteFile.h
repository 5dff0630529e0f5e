#pragma once
// Keeps a failed database creation from destroying what was there before. It notes whether the
// SQLite file existed before the connection; on failure it removes the file only when this run
// created it, and empties it again when it was an empty file. Paths that name anything but a
// regular file (a device, a folder) are refused before any connection touches them.

#include <QString>

class NewSqliteFile {
public:
    // An empty path (a server database) makes a guard that does nothing. Throws Exception when
    // the path exists and is not a regular file.
    explicit NewSqliteFile(QString file);
    // Undoes the creation unless Keep was called. The connection to the file must be closed by then.
    ~NewSqliteFile();
    NewSqliteFile(const NewSqliteFile&) = delete;
    NewSqliteFile& operator=(const NewSqliteFile&) = delete;

    // Whether the file existed with some content before (a database of its own, or damage).
    bool HadContent() const { return m_existed && !m_wasEmpty; }
    void Keep() { m_keep = true; }

private:
    QString m_file;
    bool m_existed = false;
    bool m_wasEmpty = false;
    bool m_keep = false;
};
