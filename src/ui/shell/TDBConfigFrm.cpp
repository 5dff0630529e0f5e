/*
 * Builds the connection dialog around a TConfiger loaded from the program folder. The constructor
 * creates the provider combo, one stacked page per provider in provider order, and the buttons;
 * FillControls then copies the settings into the controls. accept copies the controls back into
 * that same TConfiger and saves it, so the dialog object carries the edited settings.
 * ConnectDatabase keeps one dialog alive across attempts: each round it reads the connection
 * string from the dialog's TConfiger, and after a failure it reopens the dialog. ChangeConnection
 * only edits and saves.
 */
#include "ui/shell/TDBConfigFrm.h"

#include <algorithm>

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TDatabase.h"
#include "data/DatabaseCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Creates a line edit owned by the given page, so Qt deletes it with the dialog. Masked edits hide
// the typed characters; both password fields use this.
QLineEdit* NewEdit(const char* name, QWidget* parent, bool masked = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (masked) edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Word wrap lets the long failure-note lines break at the dialog's width instead of widening it.
QLabel* NewLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The position of each text is the provider index stored in ProviderIdx and also the index of its
// page in m_pages. The pages are added in this same order, so reordering one means reordering the
// other.
QStringList TDBConfigFrm::ProviderTexts() {
    return {QStringLiteral("Qt PSQL Provider for PostgreSQL Server"),
            QStringLiteral("Qt SQLite Provider for SQLite 3 Database File"),
            QStringLiteral("TradeBook Dip Provider for PostgreSQL Server")};
}

TDBConfigFrm::TDBConfigFrm(const QString& programFolder, QWidget* parent)
    : QDialog(parent), m_configer(programFolder) {
    setObjectName(QStringLiteral("DBConfigFrm"));
    setWindowTitle(QStringLiteral("数据库连接"));
    auto* layout = new QVBoxLayout(this);
    // The whole failure note is one widget, so SetFailureShown can hide all four lines at once.
    m_failureNote = new QWidget(this);
    auto* note = new QVBoxLayout(m_failureNote);
    note->setContentsMargins(0, 0, 0, 0);
    note->addWidget(NewLabel(QStringLiteral("注意，程序无法正常连接到指定的数据库。"), m_failureNote));
    note->addWidget(NewLabel(QStringLiteral("1.单机版用户，请检查数据库文件是否存在或者已被破坏；"), m_failureNote));
    note->addWidget(NewLabel(QStringLiteral("2.网络版用户，请检查网络是否畅通以及数据库服务器是否启动。"), m_failureNote));
    note->addWidget(NewLabel(QStringLiteral("另外，请检查以下连接参数是否正确："), m_failureNote));
    layout->addWidget(m_failureNote);

    auto* providerRow = new QFormLayout;
    m_provider = new QComboBox(this);
    m_provider->setObjectName(QStringLiteral("cbProvider"));
    m_provider->addItems(ProviderTexts());
    providerRow->addRow(QStringLiteral("提供者"), m_provider);
    layout->addLayout(providerRow);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(m_pages);

    // Page 0, matching the first provider text: server, port, database, login, password and the
    // encryption settings.
    auto* mssql = new QWidget(m_pages);
    mssql->setObjectName(QStringLiteral("mssql"));
    auto* mssqlForm = new QFormLayout(mssql);
    m_server = NewEdit("edServer", mssql);
    m_port = NewEdit("edPort", mssql);
    m_database = NewEdit("edDatabase", mssql);
    m_login = NewEdit("edLogin", mssql);
    m_password = NewEdit("edPassword", mssql, true);
    m_skipAlias = new QCheckBox(QStringLiteral("采用智能连接"), mssql);
    m_skipAlias->setObjectName(QStringLiteral("cbSkipAlias"));
    mssqlForm->addRow(QStringLiteral("服务器"), m_server);
    mssqlForm->addRow(QStringLiteral("端口"), m_port);
    mssqlForm->addRow(QStringLiteral("数据库名"), m_database);
    mssqlForm->addRow(QStringLiteral("登陆名"), m_login);
    mssqlForm->addRow(QStringLiteral("密 码"), m_password);
    mssqlForm->addRow(QString(), m_skipAlias);
    // Across the internet the connection is encrypted and the server's certificate checked.
    m_sslMode = new QComboBox(mssql);
    m_sslMode->setObjectName(QStringLiteral("cbSslMode"));
    // Each item's data is the sslmode value itself. FillControls finds the item by this value and
    // accept stores it, except that the first item is stored as an empty value.
    m_sslMode->addItem(QStringLiteral("服务器支持时加密"), QStringLiteral("prefer"));
    m_sslMode->addItem(QStringLiteral("不加密"), QStringLiteral("disable"));
    m_sslMode->addItem(QStringLiteral("必须加密"), QStringLiteral("require"));
    m_sslMode->addItem(QStringLiteral("加密并核对服务器证书"), QStringLiteral("verify-ca"));
    m_sslMode->addItem(QStringLiteral("加密并核对服务器证书和地址"), QStringLiteral("verify-full"));
    m_sslRootCert = NewEdit("edSslRootCert", mssql);
    m_sslRootCert->setPlaceholderText(QStringLiteral("签发服务器证书的根证书文件 (root.crt)"));
    mssqlForm->addRow(QStringLiteral("加密连接"), m_sslMode);
    mssqlForm->addRow(QStringLiteral("根证书"), m_sslRootCert);
    m_pages->addWidget(mssql);

    // Page 1, matching the second provider text: the database file with its browse button, the
    // user and the password.
    auto* jet4 = new QWidget(m_pages);
    jet4->setObjectName(QStringLiteral("jet4"));
    auto* jetForm = new QFormLayout(jet4);
    m_defaultCon = new QCheckBox(QStringLiteral("使用默认连接"), jet4);
    m_defaultCon->setObjectName(QStringLiteral("cbDefaultCon"));
    m_jetFile = NewEdit("edJetFile", jet4);
    m_jetFileButton = new QToolButton(jet4);
    m_jetFileButton->setObjectName(QStringLiteral("btnJetFile"));
    m_jetFileButton->setText(QStringLiteral("..."));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_jetFile);
    fileRow->addWidget(m_jetFileButton);
    m_jetUser = NewEdit("edJetUser", jet4);
    m_jetPassword = NewEdit("edJetPassword", jet4, true);
    jetForm->addRow(QString(), m_defaultCon);
    jetForm->addRow(QStringLiteral("数据库文件:"), fileRow);
    jetForm->addRow(QStringLiteral("用户名:"), m_jetUser);
    jetForm->addRow(QStringLiteral("密码:"), m_jetPassword);
    m_pages->addWidget(jet4);

    // Page 2, matching the third provider text.
    auto* qydip = new QWidget(m_pages);
    qydip->setObjectName(QStringLiteral("qydip"));
    auto* dipForm = new QFormLayout(qydip);
    m_dipUrl = NewEdit("edDipUrl", qydip);
    m_dipUser = NewEdit("edDipUser", qydip);
    dipForm->addRow(QStringLiteral("DIP地址"), m_dipUrl);
    dipForm->addRow(QStringLiteral("DIP用户"), m_dipUser);
    m_pages->addWidget(qydip);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定(&Y)"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter moves between controls instead of pressing a default button.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // These connections are made before FillControls runs, so its setChecked and setCurrentIndex
    // calls may already fire the slots.
    connect(ok, &QPushButton::clicked, this, &TDBConfigFrm::accept);
    connect(cancel, &QPushButton::clicked, this, &TDBConfigFrm::reject);
    connect(m_provider, &QComboBox::currentIndexChanged, this, &TDBConfigFrm::ShowProviderPage);
    connect(m_defaultCon, &QCheckBox::toggled, this, &TDBConfigFrm::UpdateJetControls);
    connect(m_jetFileButton, &QToolButton::clicked, this, &TDBConfigFrm::BrowseJetFile);

    FillControls();
    // Fixes the width at 460 and takes the height the layout asks for.
    resize(460, sizeHint().height());
}

// adjustSize refits the dialog after the note appears or disappears, so hiding it leaves no blank
// band.
void TDBConfigFrm::SetFailureShown(bool shown) {
    m_failureNote->setVisible(shown);
    setWindowTitle(shown ? QStringLiteral("数据库连接") : QStringLiteral("更改数据库连接"));
    adjustSize();
}

bool TDBConfigFrm::ChangeConnection(QWidget* parent) {
    // A fresh dialog loads the settings from the program folder. accept saves them, but nothing
    // here reconnects, which is why the message speaks of a restart.
    TDBConfigFrm dialog(TConfiger::ProgramFolder(), parent);
    dialog.SetFailureShown(false);
    if (dialog.exec() != QDialog::Accepted) return false;
    ShowInfo(QStringLiteral("连接设置已保存, 重新启动程序后使用新的连接。"));
    return true;
}

void TDBConfigFrm::FillControls() {
    const TConfiger& c = m_configer;
    m_server->setText(c.MssqlServer);
    // The port is shown as a number; accept refuses any text that does not convert back to an
    // integer.
    m_port->setText(QString::number(c.MssqlPort));
    m_database->setText(c.MssqlDb);
    m_login->setText(c.MssqlUser);
    m_password->setText(c.MssqlPw);
    m_skipAlias->setChecked(c.SkipAlias);
    // findData returns -1 for a value that matches no item, and std::max turns that into index 0.
    // An empty SslMode, which accept writes for the first item, therefore shows the first item
    // again. Lower-casing lets "Require" in the file match "require".
    m_sslMode->setCurrentIndex(std::max(0, m_sslMode->findData(c.SslMode.toLower())));
    m_sslRootCert->setText(c.SslRootCert);
    m_defaultCon->setChecked(c.DefaultCon);
    m_jetFile->setText(c.JetFile);
    m_jetUser->setText(c.JetUser);
    m_jetPassword->setText(c.JetPw);
    m_dipUrl->setText(c.DipUrl);
    m_dipUser->setText(c.DipUser);
    // After addItems the combo already sits at index 0, so setCurrentIndex(0) emits no change
    // signal. The explicit ShowProviderPage makes the page follow in that case too.
    m_provider->setCurrentIndex(c.ProviderIdx);
    ShowProviderPage(c.ProviderIdx);
    // setChecked emits toggled only when the state changes. Without this call, an unchecked saved
    // value would leave the file controls untouched.
    UpdateJetControls();
}

void TDBConfigFrm::ShowProviderPage(int index) {
    // Out-of-range indexes, such as -1 from an emptied combo or a ProviderIdx beyond the three
    // pages, leave the current page as it is.
    if (index >= 0 && index < m_pages->count()) m_pages->setCurrentIndex(index);
}

void TDBConfigFrm::UpdateJetControls() {
    const bool enabled = !m_defaultCon->isChecked();
    // Disabled controls take the palette's Button colour so they look greyed. Both roles are set,
    // so the line edits and the tool button get the same colour.
    const QColor base = palette().color(enabled ? QPalette::Base : QPalette::Button);
    for (QWidget* w : std::initializer_list<QWidget*>{m_jetFile, m_jetFileButton, m_jetUser, m_jetPassword}) {
        w->setEnabled(enabled);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::Button, base);
        w->setPalette(p);
    }
}

void TDBConfigFrm::BrowseJetFile() {
    // The file dialog starts in the folder of the current path. Cancelling returns an empty
    // string, which leaves the field unchanged.
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("选择数据库文件"), QFileInfo(m_jetFile->text()).absolutePath(),
        QStringLiteral("SQLite 数据库 (*.db *.sqlite *.db3);;所有文件 (*)"));
    if (!file.isEmpty()) m_jetFile->setText(file);
}

void TDBConfigFrm::accept() {
    bool portIsNumber = false;
    // Surrounding spaces are ignored: " 5432 " gives 5432, while "" or "54a" leaves portIsNumber
    // false.
    const int port = m_port->text().trimmed().toInt(&portIsNumber);
    if (!portIsNumber) {
        // As the integer conversion reports it; nothing is saved and the connection is
        // retried with the settings as they were.
        MessageBox(QStringLiteral("'%1' 不是有效的整数值").arg(m_port->text()), {}, TMsgIcon::Error,
                   TMsgButtons::Ok);
        QDialog::accept();
        return;
    }
    TConfiger& c = m_configer;
    c.MssqlServer = m_server->text().trimmed();
    c.MssqlPort = port;
    c.MssqlDb = m_database->text().trimmed();
    c.MssqlUser = m_login->text().trimmed();
    // Passwords are stored exactly as typed, spaces included; all the other texts are trimmed.
    c.MssqlPw = m_password->text();
    c.SkipAlias = m_skipAlias->isChecked();
    // libpq's default needs no key.
    c.SslMode = m_sslMode->currentIndex() == 0 ? QString() : m_sslMode->currentData().toString();
    c.SslRootCert = m_sslRootCert->text().trimmed();
    c.DefaultCon = m_defaultCon->isChecked();
    c.JetFile = m_jetFile->text().trimmed();
    c.JetUser = m_jetUser->text().trimmed();
    c.JetPw = m_jetPassword->text();
    c.DipUrl = m_dipUrl->text().trimmed();
    c.DipUser = m_dipUser->text().trimmed();
    // Stored as an index into ProviderTexts.
    c.ProviderIdx = m_provider->currentIndex();
    // Even when saving fails, m_configer already holds the new values, and ConnectDatabase's next
    // round connects with them.
    if (!c.Save()) ShowInfo(QStringLiteral("无法保存连接设置到 %1,本次仍按新的设置连接。").arg(c.IniPath()));
    QDialog::accept();
}

void TDBConfigFrm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        } else {
            focusNextChild();
        }
        // Accepting the event stops QDialog from handling Enter itself.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TDBConfigFrm::ConnectDatabase(const QString& programFolder, const DefaultDatabaseMaker& makeDefaultDatabase,
                                   QWidget* splash, bool askFirst) {
    // One dialog serves the whole loop: each accept writes into its TConfiger, and the next round
    // reads from it.
    TDBConfigFrm dialog(programFolder);
    // Shown once, before the first attempt, when the settings report this message.
    if (const QString tooLarge = dialog.Configer().TooLargeMessage(); !tooLarge.isEmpty()) ShowInfo(tooLarge);
    if (askFirst) {
        // Chosen by the user, not forced by a failure: cancelling keeps the saved settings.
        dialog.SetFailureShown(false);
        if (splash) splash->hide();
        // The result is ignored. OK has already stored new settings and Cancel keeps the old ones;
        // either way the connection is tried next.
        dialog.exec();
        if (splash) splash->show();
        // From here on the dialog opens only after a failure, so the note is shown again.
        dialog.SetFailureShown(true);
    }
    for (;;) {
        // Reread every round, because the last accept may have changed the settings.
        TConfiger& c = dialog.Configer();
        const QString connection = c.GetConnectionString();
        const QFileInfo defaultFile(c.DefaultDatabaseFile());
        // An empty default file (a copy that went wrong, a crash during the first start) is made again.
        const bool makeDefault = !defaultFile.exists() || (defaultFile.isFile() && defaultFile.size() == 0);
        // A zero-byte file is remade. A directory of that name is neither missing nor a regular
        // file, so nothing is made. The maker runs only when the default database is chosen and a
        // maker was passed.
        if (c.UsesDefaultDatabase() && makeDefaultDatabase && makeDefault) {
            // A failure to make the file is only reported. The connection is still tried and, if
            // it fails, leads to the dialog.
            try {
                makeDefaultDatabase(c.DefaultDatabaseFile());
            } catch (const Exception& e) {
                MessageBox(e.Message(), {}, TMsgIcon::Error, TMsgButtons::Ok);
            } catch (const std::exception& e) {
                MessageBox(QString::fromLocal8Bit(e.what()), {}, TMsgIcon::Error, TMsgButtons::Ok);
            }
        }
        // A failed Connect goes straight to the dialog; a successful one must still pass the
        // check.
        if (Database.Connect(connection)) {
            try {
                // A database without the schema, of a newer program or damaged is a failed
                // connection too: otherwise cfg.ini would lock the program out at every start.
                CheckOpenedDatabase(Database);
                return true;
            } catch (const Exception& e) {
                // Marks the failed database as not connected before the dialog opens.
                Database.SetConnected(false);
                MessageBox(QStringLiteral("连接时失败,提示如下:\r\n%1").arg(e.Message()), {}, TMsgIcon::Error,
                           TMsgButtons::Ok);
            }
        }
        if (splash) splash->hide();
        // The splash is hidden only while the dialog is open.
        const bool confirmed = dialog.exec() == QDialog::Accepted;
        if (splash) splash->show();
        // Cancel ends start-up without a connection.
        if (!confirmed) return false;
        // Pending events are handled before the next connection attempt.
        QApplication::processEvents();
    }
}
