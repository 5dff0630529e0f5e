#pragma once
// The connection dialog: shown whenever the database cannot be reached, it edits the settings
// of cfg.ini (TConfiger) on three pages, one per provider, and saves them on OK.

#include "core/TConfiger.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;
class QToolButton;

class TDBConfigFrm : public QDialog {
    Q_OBJECT
public:
    // Reads cfg.ini from the program folder and fills every control from it.
    explicit TDBConfigFrm(const QString& programFolder = TConfiger::ProgramFolder(), QWidget* parent = nullptr);

    TConfiger& Configer() { return m_configer; }

    // Creates the default database file when it is missing; may throw Exception.
    using DefaultDatabaseMaker = std::function<void(const QString& sqliteFile)>;

    // The start-up connection: tries the configured connection and, while it fails (a database
    // that fails CheckOpenedDatabase counts as failed), shows the dialog; ends when connected
    // (true) or when the dialog is cancelled (false). The default database is made first when it
    // is chosen and missing or empty. The splash (optional) is hidden while the dialog is shown.
    // askFirst (tradebook --connect) shows the dialog before the first try.
    static bool ConnectDatabase(const QString& programFolder, const DefaultDatabaseMaker& makeDefaultDatabase,
                                QWidget* splash = nullptr, bool askFirst = false);

    // The dialog opened on purpose while the program runs (文件 menu): saves the settings on OK;
    // they are used from the next start. True when saved.
    static bool ChangeConnection(QWidget* parent);

    // Shows or hides the note that the connection failed (hidden when the user opened the dialog).
    void SetFailureShown(bool shown);

    // The provider list texts, in the order of the provider index.
    static QStringList ProviderTexts();

    // OK: copies the controls back into the settings and saves them, then closes the dialog.
    void accept() override;

protected:
    // Enter moves to the next control (it presses a button that has the focus).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillControls();
    void ShowProviderPage(int index);
    // "使用默认连接" disables the file, its button, the user and the password.
    void UpdateJetControls();
    void BrowseJetFile();

    TConfiger m_configer;
    QWidget* m_failureNote;
    QComboBox* m_provider;
    QStackedWidget* m_pages;
    QLineEdit *m_server, *m_port, *m_database, *m_login, *m_password;
    QComboBox* m_sslMode;      // libpq's sslmode as item data
    QLineEdit* m_sslRootCert;
    QCheckBox* m_skipAlias;
    QCheckBox* m_defaultCon;
    QLineEdit *m_jetFile, *m_jetUser, *m_jetPassword;
    QToolButton* m_jetFileButton;
    QLineEdit *m_dipUrl, *m_dipUser;
};
