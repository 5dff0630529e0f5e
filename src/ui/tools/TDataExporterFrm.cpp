/*
 * A two-page export wizard over a data set. Page one holds list items that carry their field's
 * index under FieldRole; these items move between the available and chosen lists and can be
 * reordered. Page two has four format radios, whose order matches Formats, plus a file edit. Next
 * advances the stacked pages, and on the last page it calls Finish. Finish validates the input,
 * builds TExportColumn entries in chosen-list order and hands them to ExportTable.
 */
#include "ui/tools/TDataExporterFrm.h"

#include "ui/base/Progress.h"

#include "ui/shell/DesktopFiles.h"
#include "ui/base/WaitCursor.h"
#include "core/Messages.h"
#include "core/TDataSet.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Each list item stores its field's Fields() index under this role, so Finish can map a label back
// to its field after moves and reordering.
constexpr int FieldRole = Qt::UserRole;
// Position i here is the format of the i-th radio in m_formats. Format, SetFormat and Browse all
// rely on this order matching the caption order in the constructor.
const QList<TExportFormat> Formats{TExportFormat::Text, TExportFormat::Excel, TExportFormat::Html, TExportFormat::Csv};

// Wraps a list under a caption with no margins, so both list columns of page one line up.
QWidget* Column(const QString& title, QWidget* list) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(title));
    layout->addWidget(list, 1);
    return box;
}
} // namespace

TDataExporterFrm::TDataExporterFrm(TDataSet* dataSet, QWidget* parent) : TaFrm(parent), m_dataSet(dataSet) {
    setObjectName(QStringLiteral("DataExporterFrm"));
    setWindowTitle(QStringLiteral("导出..."));
    QWidget* client = SetupDialog();
    m_backBtn = AddDialogButton(QStringLiteral("上一步(&P)"), QStringLiteral("BackBtn"));
    m_nextBtn = AddDialogButton(QStringLiteral("下一步(&N)"), QStringLiteral("NextBtn"));
    m_nextBtn->setDefault(true);
    auto* cancel = AddDialogButton(QStringLiteral("取消"), QStringLiteral("CancelBtn"));

    // Page 1: the columns.
    m_available = new QListWidget;
    m_chosen = new QListWidget;
    // Items get the display label as text and the field index as data. Two fields with the same
    // label are both listed, but Choose takes only the first match.
    for (const TField* f : dataSet->Fields()) {
        auto* item = new QListWidgetItem(f->DisplayLabel, m_available);
        item->setData(FieldRole, f->Index());
    }
    auto* choose = new QPushButton(QStringLiteral(" >"));
    auto* unchoose = new QPushButton(QStringLiteral("< "));
    auto* up = new QPushButton(QStringLiteral("上移"));
    auto* down = new QPushButton(QStringLiteral("下移"));
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(choose);
    middle->addWidget(unchoose);
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addStretch(1);
    right->addWidget(up);
    right->addWidget(down);
    right->addStretch(1);
    auto* page1 = new QWidget;
    auto* columns = new QHBoxLayout(page1);
    columns->addWidget(Column(QStringLiteral("可选项"), m_available), 1);
    columns->addLayout(middle);
    columns->addWidget(Column(QStringLiteral("已选项"), m_chosen), 1);
    columns->addLayout(right);

    // Page 2: format and file.
    auto* formatBox = new QGroupBox(QStringLiteral("输出格式"));
    auto* formatLayout = new QVBoxLayout(formatBox);
    for (const QString& caption : {QStringLiteral("文本文件 (*.txt)"), QStringLiteral("Microsoft Excel电子表格 (*.xlsx)"),
                                   QStringLiteral("网页 (*.html)"), QStringLiteral("CSV文件 (*.csv)")}) {
        auto* radio = new QRadioButton(caption);
        m_formats << radio;
        formatLayout->addWidget(radio);
        // Only the radio that turns on reacts, not the partner that turns off, so each change
        // calls SetFormat once.
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool on) {
            if (on) SetFormat(Formats[m_formats.indexOf(radio)]);
        });
    }
    m_file = new QLineEdit;
    auto* browse = new QPushButton(QStringLiteral("浏览..."));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    auto* page2 = new QWidget;
    auto* output = new QVBoxLayout(page2);
    output->addWidget(formatBox);
    output->addWidget(new QLabel(QStringLiteral("文件")));
    output->addLayout(fileRow);
    output->addStretch(1);

    m_pages = new QStackedWidget;
    m_pages->addWidget(page1);
    m_pages->addWidget(page2);
    m_pages->setMinimumSize(420, 280);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel;
    title->setObjectName(QStringLiteral("PageTitle"));
    layout->addWidget(title);
    layout->addWidget(m_pages, 1);
    // currentChanged does not fire for the initial page 0, which is why the title is also set
    // directly after ShowPage(0).
    connect(m_pages, &QStackedWidget::currentChanged, title, [this, title](int page) {
        title->setText(page == 0 ? QStringLiteral("选择数据列") : QStringLiteral("输出"));
    });
    ShowPage(0);
    title->setText(QStringLiteral("选择数据列"));

    connect(choose, &QPushButton::clicked, this, &TDataExporterFrm::ChooseCurrent);
    connect(unchoose, &QPushButton::clicked, this, &TDataExporterFrm::UnchooseCurrent);
    connect(m_available, &QListWidget::itemDoubleClicked, this, &TDataExporterFrm::ChooseCurrent);
    connect(m_chosen, &QListWidget::itemDoubleClicked, this, &TDataExporterFrm::UnchooseCurrent);
    connect(up, &QPushButton::clicked, this, [this] {
        const int row = m_chosen->currentRow();
        // Bounds are checked in these handlers because MoveChosen does not check them itself.
        if (row > 0) MoveChosen(row, row - 1);
    });
    connect(down, &QPushButton::clicked, this, [this] {
        const int row = m_chosen->currentRow();
        if (row >= 0 && row + 1 < m_chosen->count()) MoveChosen(row, row + 1);
    });
    connect(browse, &QPushButton::clicked, this, &TDataExporterFrm::Browse);
    connect(m_backBtn, &QPushButton::clicked, this, &TDataExporterFrm::Back);
    connect(m_nextBtn, &QPushButton::clicked, this, &TDataExporterFrm::Next);
    connect(cancel, &QPushButton::clicked, this, &TDataExporterFrm::reject);
}

int TDataExporterFrm::Page() const { return m_pages->currentIndex(); }

void TDataExporterFrm::ShowPage(int page) {
    m_pages->setCurrentIndex(page);
    m_backBtn->setEnabled(page > 0);
    // On the last page Next becomes the OK button; with two pages, that is page 1.
    m_nextBtn->setText(page == m_pages->count() - 1 ? QStringLiteral("确定(&N)") : QStringLiteral("下一步(&N)"));
}

void TDataExporterFrm::MoveItem(QListWidget* from, QListWidget* to) {
    const int row = from->currentRow();
    if (row < 0) return;
    QListWidgetItem* item = from->takeItem(row);
    // The moved item is appended to the end of the target list and becomes current there, so it
    // can be moved back or reordered at once.
    to->addItem(item);
    to->setCurrentItem(item);
}

void TDataExporterFrm::ChooseCurrent() { MoveItem(m_available, m_chosen); }
void TDataExporterFrm::UnchooseCurrent() { MoveItem(m_chosen, m_available); }

bool TDataExporterFrm::Choose(const QString& label) {
    // Matches the visible label exactly and takes only the first hit; a label already chosen is
    // not found.
    const QList<QListWidgetItem*> found = m_available->findItems(label, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    m_available->setCurrentItem(found.first());
    ChooseCurrent();
    return true;
}

void TDataExporterFrm::MoveChosen(int from, int to) {
    QListWidgetItem* item = m_chosen->takeItem(from);
    m_chosen->insertItem(to, item);
    m_chosen->setCurrentItem(item);
}

int TDataExporterFrm::Format() const {
    for (int i = 0; i < m_formats.size(); ++i)
        if (m_formats[i]->isChecked()) return i;
    return -1;
}

QString TDataExporterFrm::FileFilter(TExportFormat format) {
    switch (format) {
    case TExportFormat::Text: return QStringLiteral("文本文件(*.txt)|*.txt");
    case TExportFormat::Excel: return QStringLiteral("Microsoft Excel 电子表格 (*.xlsx)|*.xlsx");
    case TExportFormat::Html: return QStringLiteral("网页文件(*.htm;*.html)|*.htm;*.html");
    case TExportFormat::Csv: return QStringLiteral("CSV文件(*.csv)|*.csv");
    }
    return {};
}

QString TDataExporterFrm::Extension(TExportFormat format) {
    switch (format) {
    case TExportFormat::Text: return QStringLiteral("txt");
    case TExportFormat::Excel: return QStringLiteral("xlsx");
    case TExportFormat::Html: return QStringLiteral("html");
    case TExportFormat::Csv: return QStringLiteral("csv");
    }
    return {};
}

void TDataExporterFrm::SetFormat(TExportFormat format) {
    QRadioButton* radio = m_formats[Formats.indexOf(format)];
    // When called from toggled, the radio is already checked and no second signal fires. When
    // called directly, setChecked re-enters this method through toggled, so the rename below runs
    // twice with the same result.
    if (!radio->isChecked()) radio->setChecked(true); // comes back here through toggled
    // A file name already typed takes the format's extension.
    const QString name = m_file->text().trimmed();
    if (name.isEmpty()) return;
    const QFileInfo info(name);
    // Example: "out/report.txt" has the suffix "txt", so the base is "out/report" and Excel gives
    // "out/report.xlsx". A name without a dot, such as "report", stays whole and becomes
    // "report.xlsx".
    const QString base = info.suffix().isEmpty() ? name : name.left(name.size() - info.suffix().size() - 1);
    m_file->setText(base + u'.' + Extension(format));
}

void TDataExporterFrm::Browse() {
    const int format = Format();
    // With no format chosen, the save dialog gets no filter and no default extension; an empty
    // result keeps the typed name.
    const QString name = format < 0 ? ChooseSaveFile({}, {}, m_file->text())
                                    : ChooseSaveFile(FileFilter(Formats[format]), Extension(Formats[format]), m_file->text());
    if (!name.isEmpty()) m_file->setText(name);
}

void TDataExporterFrm::Back() {
    if (Page() > 0) ShowPage(Page() - 1);
}

void TDataExporterFrm::Next() {
    if (Page() < m_pages->count() - 1) {
        ShowPage(Page() + 1);
        return;
    }
    // On the last page the dialog closes only when Finish succeeds; any failed check keeps it open
    // on the same page.
    if (Finish()) accept();
}

bool TDataExporterFrm::Finish() {
    // The checks run in this order: chosen columns, format, file name, overwrite. The first
    // failure stops the export.
    if (m_chosen->count() == 0) {
        ShowInfo(QStringLiteral("没有选择任何要导出的列,请返回上一步并选择."));
        return false;
    }
    if (Format() < 0) {
        ShowInfo(QStringLiteral("必须指定要导出的格式."));
        return false;
    }
    const QString fileName = m_file->text().trimmed();
    if (fileName.isEmpty()) {
        ShowInfo(QStringLiteral("必须指定要导出的文件位置."));
        m_file->setFocus();
        return false;
    }
    // Declining the overwrite question returns false and leaves both the file and the dialog as
    // they were.
    if (QFileInfo::exists(fileName) &&
        MessageBox(QStringLiteral("\r\n该文件已经存在,是否继续执行并覆盖文件?"), {}, TMsgIcon::Question, TMsgButtons::YesNo) !=
            TMsgResult::Yes)
        return false;

    QList<TExportColumn> columns;
    for (int row = 0; row < m_chosen->count(); ++row) {
        const QListWidgetItem* item = m_chosen->item(row);
        // Each column takes the chosen label and the field found by its stored index, in the
        // chosen list's order.
        columns.append({item->text(), m_dataSet->Fields().at(item->data(FieldRole).toInt())});
    }
    int count = 0;
    {
        WaitCursor wait;
        count = ExportTable(*m_dataSet, columns, Formats[Format()], fileName,
                            ProgressBox(this, QStringLiteral("正在导出数据...")));
    }
    // count is ExportTable's return value. Finish returns true whether or not the user opens the
    // file.
    if (MessageBox(QStringLiteral("\r\n数据导出成功,共 %1条记录,是否现在就打开?").arg(count), {}, TMsgIcon::Question,
                   TMsgButtons::OkCancel) == TMsgResult::Ok)
        OpenWithDesktop(fileName);
    return true;
}
