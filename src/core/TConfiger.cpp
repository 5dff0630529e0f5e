/*
 * Keeps the workstation's connection settings. It reads them from cfg.ini in the program folder,
 * writes them back, and turns them into a connection string for PostgreSQL, for a SQLite file, for
 * the default database, or for an address fetched from a dynamic-IP service. Passwords, file names
 * and the saved string pass through Scramble in both directions. Server aliases live in a separate
 * ini file and are updated when a PostgreSQL server is saved or a dynamic address is fetched. The
 * last login id is kept in cfg.ini's Login section.
 */
#include "TConfiger.h"

#include "AppInfo.h"
#include "ConnectionString.h"
#include "Messages.h"
#include "TIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

namespace {

const QString Db = QStringLiteral("db");
const QString AliasSection = QStringLiteral("ConnectTo");
// A dynamic-IP service that does not answer within this time counts as down.
constexpr int DipTimeoutMs = 15000;

QString& AliasFileOverride() {
    static QString path;
    return path;
}

// The answer's lines as a text list splits them: CR LF, LF or CR; a final line break ends the
// last line and adds none.
QStringList AnswerLines(const QString& answer) {
    // Example: "a\r\nb\n" splits into a, b and an empty string, and that empty last item is
    // dropped. Only one trailing empty item is removed.
    QStringList lines = answer.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace

TConfiger::TConfiger(const QString& programFolder) : m_folder(programFolder) {
    const TIniFile ini(IniPath());
    m_iniExisted = ini.Existed();
    m_iniTooLarge = ini.TooLarge();
    ProviderIdx = ini.ReadInteger(Db, QStringLiteral("providerIdx"), PgServer);
    // A provider number outside PgServer..DipServer falls back to PgServer, and a port outside
    // 1..65535 falls back to 5432.
    if (ProviderIdx < PgServer || ProviderIdx > DipServer) ProviderIdx = PgServer;
    DefaultCon = ini.ReadBool(Db, QStringLiteral("defaultCon"), true);
    MssqlServer = ini.ReadString(Db, QStringLiteral("mssqlServer"));
    MssqlPort = ini.ReadInteger(Db, QStringLiteral("mssqlPort"), 5432);
    if (MssqlPort < 1 || MssqlPort > 65535) MssqlPort = 5432;
    MssqlDb = ini.ReadString(Db, QStringLiteral("mssqlDb"));
    MssqlUser = ini.ReadString(Db, QStringLiteral("mssqlUser"));
    // Stored scrambled. Scramble is its own inverse, so the same call decodes here and encodes in
    // Save.
    MssqlPw = Scramble(ini.ReadString(Db, QStringLiteral("mssqlPw")));
    SslMode = ini.ReadString(Db, QStringLiteral("sslMode"));
    SslRootCert = ini.ReadString(Db, QStringLiteral("sslRootCert"));
    JetFile = Scramble(ini.ReadString(Db, QStringLiteral("jetfile")));
    JetUser = ini.ReadString(Db, QStringLiteral("jetUser"));
    JetPw = Scramble(ini.ReadString(Db, QStringLiteral("jetPw")));
    DipUrl = ini.ReadString(Db, QStringLiteral("dipUrl"));
    DipUser = ini.ReadString(Db, QStringLiteral("dipUser"));
    ConnStr = Scramble(ini.ReadString(Db, QStringLiteral("ConnStr")));
    // The publish keys are read only when the file existed.
    if (m_iniExisted) {
        PublishAddress = Scramble(ini.ReadString(QStringLiteral("publish"), QStringLiteral("a")));
        PublishBuild = ini.ReadString(QStringLiteral("publish"), QStringLiteral("b"));
    }
}

bool TConfiger::Save() {
    TIniFile ini(IniPath());
    ini.WriteInteger(Db, QStringLiteral("providerIdx"), ProviderIdx);
    ini.WriteBool(Db, QStringLiteral("defaultCon"), DefaultCon);
    ini.WriteString(Db, QStringLiteral("mssqlServer"), MssqlServer);
    ini.WriteInteger(Db, QStringLiteral("mssqlPort"), MssqlPort);
    ini.WriteString(Db, QStringLiteral("mssqlDb"), MssqlDb);
    ini.WriteString(Db, QStringLiteral("mssqlUser"), MssqlUser);
    ini.WriteString(Db, QStringLiteral("mssqlPw"), Scramble(MssqlPw));
    ini.WriteString(Db, QStringLiteral("sslMode"), SslMode);
    ini.WriteString(Db, QStringLiteral("sslRootCert"), SslRootCert);
    ini.WriteString(Db, QStringLiteral("jetfile"), Scramble(JetFile));
    ini.WriteString(Db, QStringLiteral("jetUser"), JetUser);
    ini.WriteString(Db, QStringLiteral("jetPw"), Scramble(JetPw));
    ini.WriteString(Db, QStringLiteral("dipUrl"), DipUrl);
    ini.WriteString(Db, QStringLiteral("dipUser"), DipUser);

    // The saved string is rebuilt from the provider's own keys. PgServer also updates the server's
    // alias entry, and SkipAlias is passed as the remove flag. Any other provider, DipServer among
    // them, saves an empty string, because its address is looked up when connecting.
    switch (ProviderIdx) {
    case PgServer:
        ConnStr = PgConnectionString(MssqlServer, QString::number(MssqlPort), MssqlDb, MssqlUser, MssqlPw, SslMode, SslRootCert);
        WriteAlias(MssqlServer, QString::number(MssqlPort), SkipAlias);
        break;
    case SqliteFile:
        // A SQLite file has no password: the Jet user and password are kept but not used.
        ConnStr = SqliteConnectionString(JetFile);
        break;
    default:
        ConnStr.clear();
        break;
    }
    ini.WriteString(Db, QStringLiteral("ConnStr"), Scramble(ConnStr));
    const bool written = ini.UpdateFile();
    // Once a write succeeds, the file counts as existing from then on, even if it was missing at
    // construction.
    m_iniExisted = m_iniExisted || written;
    return written;
}

QString TConfiger::TooLargeMessage() const {
    // Empty unless cfg.ini was too large to read. The limit is shown in KB, as MaxFileSize / 1024.
    if (!m_iniTooLarge) return {};
    return QStringLiteral("配置文件 %1 太大 (超过 %2 KB), 不是本程序的配置文件, 没有读取它; 连接设置按默认值.")
        .arg(IniPath())
        .arg(TIniFile::MaxFileSize / 1024);
}

QString TConfiger::GetConnectionString() {
    // The default database overrides every provider setting. DipServer asks the service again on
    // each call.
    if (UsesDefaultDatabase()) return SqliteConnectionString(DefaultDatabaseFile());
    if (ProviderIdx == DipServer) return LookupDip();
    // Built from the provider's own keys rather than the saved string, so that a cfg.ini
    // whose provider number was changed by hand connects with that provider.
    if (ProviderIdx == SqliteFile) return SqliteConnectionString(JetFile);
    return PgConnectionString(MssqlServer, QString::number(MssqlPort), MssqlDb, MssqlUser, MssqlPw, SslMode, SslRootCert);
}

QString TConfiger::LookupDip() {
    // The user name is percent-encoded into the query; for example, user a b gives ?user=a%20b.
    const QUrl url(DipUrl + QStringLiteral("?user=") + QString::fromLatin1(QUrl::toPercentEncoding(DipUser)));
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(DipTimeoutMs);
    // Declared after the manager, so the reply is destroyed before it.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Waits in a local event loop that skips user input, so other events are still handled but the
    // user cannot act. The transfer timeout ends the wait if the service stops sending.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (reply->error() != QNetworkReply::NoError) {
        ShowInfo(QStringLiteral("无法获得DIP连接信息,请检查网络是否畅通."));
        return {};
    }
    const QStringList lines = AnswerLines(QString::fromUtf8(reply->readAll()));
    // The answer must be exactly five lines: host, port, user, password and database. Any other
    // count gives an empty string and shows no message.
    if (lines.size() != 5) return {};
    const QString host = lines[0].trimmed(), port = lines[1].trimmed();
    // The fetched server and port are recorded as an alias.
    WriteAlias(host, port, false);
    // The password line is used untrimmed, so spaces in it are kept.
    return PgConnectionString(host, port, lines[4].trimmed(), lines[2].trimmed(), lines[3], SslMode, SslRootCert);
}

QString TConfiger::PgConnectionString(const QString& host, const QString& port, const QString& database,
                                      const QString& user, const QString& password, const QString& sslMode,
                                      const QString& sslRootCert) {
    QList<ConnectionPart> parts{{.key = QStringLiteral("Provider"), .value = QStringLiteral("QPSQL")},
                                {.key = QStringLiteral("Data Source"), .value = host},
                                {.key = QStringLiteral("Port"), .value = port},
                                {.key = QStringLiteral("Initial Catalog"), .value = database},
                                {.key = QStringLiteral("User ID"), .value = user},
                                {.key = QStringLiteral("Password"), .value = password}};
    // The SSL keys are added only when they are set, so with no SSL settings the string carries no
    // SSL keys.
    if (!sslMode.isEmpty()) parts.append({.key = QStringLiteral("SSL Mode"), .value = sslMode});
    if (!sslRootCert.isEmpty()) parts.append({.key = QStringLiteral("Root Certificate"), .value = sslRootCert});
    return JoinConnectionString(parts);
}

QString TConfiger::SqliteConnectionString(const QString& file) {
    return JoinConnectionString({{.key = QStringLiteral("Provider"), .value = QStringLiteral("QSQLITE")},
                                 {.key = QStringLiteral("Data Source"), .value = file}});
}

QString TConfiger::DefaultDatabaseFile() const {
    return QDir(m_folder).filePath(AppInfo.DefaultDatabaseStem + QStringLiteral(".db"));
}

void TConfiger::WriteAlias(const QString& server, const QString& port, bool remove) {
    // A blank server name changes nothing.
    if (server.trimmed().isEmpty()) return;
    TIniFile store(AliasFile());
    if (remove) {
        // A missing key returns before UpdateFile, so the alias file is not rewritten for nothing.
        if (!store.HasKey(AliasSection, server)) return;
        store.DeleteKey(AliasSection, server);
    } else {
        // Example: server db1 with port 5432 gives DBMSSOCN,db1,5432; an empty port gives
        // DBMSSOCN,db1.
        const QString alias = port.isEmpty() ? server : server + u',' + port;
        store.WriteString(AliasSection, server, QStringLiteral("DBMSSOCN,") + alias);
    }
    store.UpdateFile();
}

QString TConfiger::ReadAlias(const QString& server) {
    return TIniFile(AliasFile()).ReadString(AliasSection, server);
}

QString TConfiger::ReadLastLoginId(const QString& programFolder) {
    return TIniFile(IniPath(programFolder)).ReadString(QStringLiteral("Login"), QStringLiteral("LastLoginId"));
}

bool TConfiger::WriteLastLoginId(const QString& loginId, const QString& programFolder) {
    TIniFile ini(IniPath(programFolder));
    ini.WriteString(QStringLiteral("Login"), QStringLiteral("LastLoginId"), loginId);
    return ini.UpdateFile();
}

QString TConfiger::Scramble(const QString& text) {
    const QString key = QString::fromUtf16(ScrambleKey);
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // XORs each code unit with a mask in 0..9, taken from the key character one position ahead
        // and wrapping round the key. XOR with the same mask twice restores the text: a mask of 3
        // turns A (0x41) into B (0x42), and B back into A.
        const ushort mask = key[(i + 1) % key.size()].unicode() % 10;
        out[i] = QChar(ushort(out[i].unicode() ^ mask));
    }
    return out;
}

QString TConfiger::ProgramFolder() { return QCoreApplication::applicationDirPath(); }

QString TConfiger::IniPath(const QString& programFolder) { return QDir(programFolder).filePath(QStringLiteral("cfg.ini")); }

QString TConfiger::AliasFile() {
    // A path set through SetAliasFile comes first; otherwise the file lies under the user's
    // generic config location.
    if (!AliasFileOverride().isEmpty()) return AliasFileOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("TradeBook/aliases.ini"));
}

void TConfiger::SetAliasFile(const QString& path) { AliasFileOverride() = path; }
