/*
 * Keeps an ini file as a list of its text lines and reads and edits entries in place. The
 * constructor loads the lines once. SectionLine, SectionEnd and KeyLine find an entry by scanning
 * the lines for headers and "key=value" pairs. Read methods parse the found line, and write
 * methods replace, insert or remove lines in memory only. UpdateFile writes the whole list back
 * through QSaveFile.
 */
#include "TIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool IsComment(const QString& trimmed) { return trimmed.startsWith(u';') || trimmed.startsWith(u'#'); }

// The section name of a header line "[name]", or a null string when the line is no header.
QString HeaderName(const QString& line) {
    const QString t = line.trimmed();
    // "[ Main ]" gives "Main"; a line such as "x=[a]" is a header only if it also starts with '['.
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']')) return {};
    return t.mid(1, t.size() - 2).trimmed();
}

// Splits "key = value" at the first '='; false for lines that hold no key.
bool SplitEntry(const QString& line, QString& key, QString& value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || IsComment(t)) return false;
    const qsizetype eq = t.indexOf(u'=');
    // A line starting with '=' has no key; "a = b=c" splits into key "a" and value "b=c".
    if (eq <= 0) return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    return !key.isEmpty();
}

QString Unquote(const QString& value) {
    // Only one pair is removed, so a quoted value that itself begins with a quote survives a round
    // trip.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) return value.mid(1, value.size() - 2);
    return value;
}

QString Quote(QString value) {
    // Line breaks become blanks because each value must stay on one line of the file.
    value.replace(u'\r', u' ').replace(u'\n', u' ');
    const bool needsQuotes = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace() ||
                                                  value.startsWith(u'"'));
    // " x" is written as "\" x\"", and "\"a\"" as "\"\"a\"\"", which Unquote turns back into
    // "\"a\"".
    return needsQuotes ? u'"' + value + u'"' : value;
}

} // namespace

TIniFile::TIniFile(QString path) : m_path(std::move(path)) {
    QFile file(m_path);
    m_existed = file.exists();
    // An existing file that cannot be opened reads as empty, while Existed still reports true.
    if (!file.open(QIODevice::ReadOnly)) return;
    if (file.size() > MaxFileSize) {
        m_tooLarge = true;
        return;
    }
    // Reads at most MaxFileSize bytes; the size check above has already rejected anything larger.
    QByteArray bytes = file.read(MaxFileSize);
    // The UTF-8 byte order mark is removed so it does not become part of the first line's text.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QString text = QString::fromUtf8(bytes);
    // CR LF and lone CR both become LF, so files with any of the three line endings split the same
    // way.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    m_lines = text.split(u'\n');
    // The final line break of a file would otherwise add an empty line that UpdateFile writes back
    // as an extra blank line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
}

qsizetype TIniFile::SectionLine(const QString& section) const {
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (HeaderName(m_lines[i]).compare(section, Qt::CaseInsensitive) == 0 && !HeaderName(m_lines[i]).isNull())
            return i;
    return -1;
}

qsizetype TIniFile::SectionEnd(qsizetype header) const {
    qsizetype i = header + 1;
    while (i < m_lines.size() && HeaderName(m_lines[i]).isNull()) ++i;
    return i;
}

// Only the first section with the name is searched, and within it the first matching key is used.
qsizetype TIniFile::KeyLine(const QString& section, const QString& key) const {
    const qsizetype header = SectionLine(section);
    if (header < 0) return -1;
    const qsizetype end = SectionEnd(header);
    QString k, v;
    for (qsizetype i = header + 1; i < end; ++i)
        if (SplitEntry(m_lines[i], k, v) && k.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool TIniFile::HasKey(const QString& section, const QString& key) const { return KeyLine(section, key) >= 0; }

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const qsizetype line = KeyLine(section, key);
    if (line < 0) return defaultValue;
    QString k, v;
    SplitEntry(m_lines[line], k, v);
    return Unquote(v);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    const int value = ReadString(section, key).toInt(&ok);
    return ok ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    const QString value = ReadString(section, key).toLower();
    if (value == QLatin1String("1") || value == QLatin1String("true")) return true;
    if (value == QLatin1String("0") || value == QLatin1String("false")) return false;
    return defaultValue;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const qsizetype line = KeyLine(section, key);
    if (line >= 0) {
        QString spelled, old;
        SplitEntry(m_lines[line], spelled, old);
        // The stored spelling of the key is kept, but spaces around '=' are not: "Name = x"
        // becomes "Name=y".
        m_lines[line] = spelled + u'=' + Quote(value);
        return;
    }
    const QString entry = key + u'=' + Quote(value);
    qsizetype header = SectionLine(section);
    if (header < 0) {
        // A new section goes at the end of the file, after a blank line when the file's last line
        // has text.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty()) m_lines.append(QString());
        m_lines.append(u'[' + section + u']');
        header = m_lines.size() - 1;
    }
    // After the section's last non-blank line, so a blank separator line stays in place.
    qsizetype at = SectionEnd(header);
    while (at > header + 1 && m_lines[at - 1].trimmed().isEmpty()) --at;
    m_lines.insert(at, entry);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
    const qsizetype line = KeyLine(section, key);
    // Only the first matching line goes; the section header stays even when the section becomes
    // empty.
    if (line >= 0) m_lines.removeAt(line);
}

bool TIniFile::UpdateFile() {
    // Whatever that file holds was not read, so it must not be replaced by the little that was.
    if (m_tooLarge) return false;
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath())) return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Before any byte is written: the file may hold scrambled passwords.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray bytes;
    // Every line, including the last, ends with LF, whatever line endings the file had when read.
    for (const QString& line : m_lines) bytes += line.toUtf8() + '\n';
    if (file.write(bytes) != bytes.size()) return false;
    // Until commit succeeds, the old file stays in place; a failed write leaves it as it was.
    if (!file.commit()) return false;
    m_existed = true;
    return true;
}
