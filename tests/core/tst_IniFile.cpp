/*
 * Tests TIniFile on real files in temporary folders. Writing must keep existing comments, section
 * order and key spelling, and every value must read back exactly as written. Unreadable numbers
 * and flags read as the default, and a saved file is readable only by its owner. UpdateFile
 * reports a path it cannot write, and a file beyond MaxFileSize is neither read nor replaced.
 */
#include "core/TIniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Uses EXPECT because gtest's ASSERT can only be used in functions returning void.
QString ReadAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

// A fatal failure here returns only from this helper, not from the calling test.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(IniFile, KeepsCommentsOrderAndKeySpellingWhenWriting) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cfg.ini");
    // Starts from CR LF line ends, a comment line, spaces around one "=" and a blank line before
    // the next section.
    WriteAll(path, "; set by the installer\r\n[db]\r\nproviderIdx=1\r\nmssqlServer = old\r\n\r\n[publish]\r\nb=X\r\n");
    TIniFile ini(path);
    ini.WriteString("DB", "MSSQLSERVER", "new");   // names compare without case
    ini.WriteString("db", "dipUser", "u1");       // new key joins its section, before the blank line
    ini.WriteString("Login", "LastLoginId", "sa"); // new section at the end
    ASSERT_TRUE(ini.UpdateFile());
    // The output uses LF line ends and drops the spaces around "=". It keeps the key's first
    // spelling "mssqlServer" and puts the new section after a blank line.
    EXPECT_EQ(ReadAll(path).toStdString(), "; set by the installer\n[db]\nproviderIdx=1\nmssqlServer=new\ndipUser=u1\n\n"
                                           "[publish]\nb=X\n\n[Login]\nLastLoginId=sa\n");
}

TEST(IniFile, ReadsBackEveryValueAsWritten) {
    // Values a reader might trim or unquote: leading or trailing spaces, quotes at either or both
    // ends, "=" and ";", non-ASCII text, empty text and text that is all spaces.
    const QStringList values = {" leading", "trailing ", "\"quoted\"", "\"half", "end\"", "a=b;c=d",
                                "数据/进销存.db", "", "  "};
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    {
        // The block destroys the writer before the file is opened again for reading.
        TIniFile ini(path);
        for (int i = 0; i < values.size(); ++i) ini.WriteString("s", QString("k%1").arg(i), values[i]);
        ASSERT_TRUE(ini.UpdateFile());
    }
    const TIniFile ini(path);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(ini.ReadString("s", QString("k%1").arg(i), "default").toStdString(), values[i].toStdString()) << i;
}

TEST(IniFile, GarbageNumbersAndFlagsReadAsTheDefault) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    // The file starts with a UTF-8 byte order mark, which must not keep "[s]" from being read as a
    // section.
    WriteAll(path, "\xEF\xBB\xBF[s]\nn=12abc\nm= 7 \nb=maybe\nt=TRUE\nf=0\n");
    const TIniFile ini(path);
    // "12abc" is not a whole number, so it reads as the default 3; " 7 " reads as 7 once the
    // spaces are ignored.
    EXPECT_EQ(ini.ReadInteger("s", "n", 3), 3);
    EXPECT_EQ(ini.ReadInteger("s", "m", 3), 7);
    EXPECT_EQ(ini.ReadInteger("s", "missing", 3), 3);
    // "maybe" gives the default whichever default is passed, "TRUE" reads as true in any case, and
    // "0" reads as false.
    EXPECT_TRUE(ini.ReadBool("s", "b", true));
    EXPECT_FALSE(ini.ReadBool("s", "b", false));
    EXPECT_TRUE(ini.ReadBool("s", "t", false));
    EXPECT_FALSE(ini.ReadBool("s", "f", true));
}

TEST(IniFile, IsWrittenForItsOwnerOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cfg.ini");
    WriteAll(path, "[db]\n");
    // Group and others are given read access first, so the test sees UpdateFile remove it.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    TIniFile ini(path);
    ini.WriteString("db", "mssqlPw", "x");
    ASSERT_TRUE(ini.UpdateFile());
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther;
    EXPECT_FALSE(QFile::permissions(path) & others);
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadOwner);
}

TEST(IniFile, ReportsAFileThatCannotBeWritten) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("plainfile"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of this path is a regular file, so the settings file cannot be created there.
    TIniFile ini(dir.filePath("plainfile/cfg.ini")); // a file where the folder should be
    ini.WriteString("db", "k", "v");
    EXPECT_FALSE(ini.UpdateFile());
}

TEST(IniFile, RefusesToReadOrReplaceAFileFarTooLargeForSettings) {
    QTemporaryDir dir;
    const QString path = dir.filePath("cfg.ini");
    QByteArray big = "[db]\nproviderIdx=1\n";
    // The header plus MaxFileSize bytes puts the file over the limit.
    big += QByteArray(TIniFile::MaxFileSize, 'x');
    WriteAll(path, big);
    TIniFile ini(path);
    EXPECT_TRUE(ini.TooLarge());
    EXPECT_EQ(ini.ReadInteger("db", "providerIdx", 0), 0);
    ini.WriteInteger("db", "providerIdx", 2);
    EXPECT_FALSE(ini.UpdateFile());
    // The unchanged size shows the oversized file was not replaced.
    EXPECT_EQ(QFileInfo(path).size(), big.size());

    WriteAll(path, "[db]\nproviderIdx=1\n");
    // Once rewritten at a normal size, the same path is read again.
    EXPECT_FALSE(TIniFile(path).TooLarge());
    EXPECT_EQ(TIniFile(path).ReadInteger("db", "providerIdx", 0), 1);
}
