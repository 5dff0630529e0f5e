#pragma once
// The connection settings of cfg.ini beside the program, and the connection string they
// give. The file is plain UTF-8; passwords, the database file and the saved connection
// string are stored scrambled.
//
// Providers: 0 a PostgreSQL server, 1 a SQLite file (or the default database beside the
// program), 2 a PostgreSQL server whose address comes from the dynamic-IP service.

#include <QString>

class TConfiger {
public:
    enum Provider { PgServer = 0, SqliteFile = 1, DipServer = 2 };

    // Reads cfg.ini from the folder (a missing file reads as all defaults; values that are
    // out of range or not numbers read as their defaults).
    explicit TConfiger(const QString& programFolder = ProgramFolder());

    int ProviderIdx = PgServer;
    bool DefaultCon = true;       // provider 1: use the default database
    QString MssqlServer;          // PostgreSQL server host
    int MssqlPort = 5432;
    QString MssqlDb;
    QString MssqlUser;
    QString MssqlPw;
    // Encryption of the server connection: libpq's sslmode ("" for its default, prefer) and the
    // root certificate file the server's certificate must come from (verify-ca, verify-full).
    QString SslMode;
    QString SslRootCert;
    bool SkipAlias = false;       // not stored: the dialog's "采用智能连接"
    QString JetFile;              // SQLite database file
    QString JetUser;
    QString JetPw;
    QString DipUrl;
    QString DipUser;
    // The last saved connection string (clear text in memory).
    QString ConnStr;

    // Writes every stored key and the connection string built from the settings; with
    // provider 0 also keeps the server's alias. False when cfg.ini cannot be written.
    bool Save();
    // The connection string to try now: the default database, the dynamic-IP lookup, or the
    // one the provider's settings give. May be empty or incomplete (the connection then fails
    // and the dialog opens).
    QString GetConnectionString();
    // Keeps the alias "DBMSSOCN,server,port" of a server in the alias store, or removes it.
    // Stops silently when the store cannot be written.
    static void WriteAlias(const QString& server, const QString& port, bool remove);
    // The alias data kept for a server, empty when there is none.
    static QString ReadAlias(const QString& server);

    // Provider 1 with the default database.
    bool UsesDefaultDatabase() const { return ProviderIdx == SqliteFile && DefaultCon; }
    QString DefaultDatabaseFile() const;
    QString IniPath() const { return IniPath(m_folder); }
    bool IniExists() const { return m_iniExisted; }
    // The message for a cfg.ini too large to be read (read as all defaults, never overwritten);
    // empty otherwise.
    QString TooLargeMessage() const;

    // Section publish, read only when cfg.ini exists: key a (the publisher's web address,
    // scrambled, empty when absent) and key b (the build suffix).
    QString PublishAddress;
    QString PublishBuild;

    // The login name offered first by the login window (section Login, key LastLoginId).
    static QString ReadLastLoginId(const QString& programFolder = ProgramFolder());
    static bool WriteLastLoginId(const QString& loginId, const QString& programFolder = ProgramFolder());

    // Its own inverse: each character is xor-ed with (code of key character (i+1) mod 10) mod 10.
    static QString Scramble(const QString& text);

    static QString ProgramFolder();
    static QString IniPath(const QString& programFolder);
    // The per-user alias store; tests point it elsewhere.
    static QString AliasFile();
    static void SetAliasFile(const QString& path);

    // Connection strings in the program's own form.
    static QString PgConnectionString(const QString& host, const QString& port, const QString& database,
                                      const QString& user, const QString& password, const QString& sslMode = {},
                                      const QString& sslRootCert = {});
    static QString SqliteConnectionString(const QString& file);

private:
    QString LookupDip();

    QString m_folder;
    bool m_iniExisted = false;
    bool m_iniTooLarge = false;
};
