#pragma once
// A plain UTF-8 ini file read and written line by line, so that keys keep their spelling,
// comments and order survive, and values are not escaped. Section and key names compare
// without case, as Windows ini files do.
//
// Values are single-line: surrounding blanks are trimmed on reading and one pair of
// surrounding double quotes is removed, so a value that begins or ends with a blank (or
// begins with a quote) is written inside quotes and read back unchanged.

#include <QString>
#include <QStringList>

class TIniFile {
public:
    // Settings files are a few kilobytes; a bigger one is not a settings file and is not read.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    // Reads the file now; a missing or unreadable file reads as empty, and so does one over
    // MaxFileSize (TooLarge tells; UpdateFile then refuses to replace it).
    explicit TIniFile(QString path);

    const QString& Path() const { return m_path; }
    // Whether the file existed when it was read.
    bool Existed() const { return m_existed; }
    bool TooLarge() const { return m_tooLarge; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // A value that is missing or not a whole number gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // "1"/"0" and "true"/"false"; anything else gives the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    bool HasKey(const QString& section, const QString& key) const;

    // Changes the copy in memory; UpdateFile writes it.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void DeleteKey(const QString& section, const QString& key);

    // Writes the whole file as UTF-8, readable and writable by its owner only, replacing the
    // old one in a single step. Creates the folder when needed. False when it cannot be written.
    bool UpdateFile();

private:
    // Index of the section's header line, or -1.
    qsizetype SectionLine(const QString& section) const;
    // Index of the key's line inside the section, or -1.
    qsizetype KeyLine(const QString& section, const QString& key) const;
    // One past the last line that belongs to the section starting at header.
    qsizetype SectionEnd(qsizetype header) const;

    QString m_path;
    QStringList m_lines;
    bool m_existed = false;
    bool m_tooLarge = false;
};
