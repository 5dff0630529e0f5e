/*
 * Shared bill window of purchase and sale documents. It holds a header panel, an editable line
 * grid bound to the kind's line set, a bottom panel with the total and the on-the-spot payment,
 * and a status line. One state (new, modified, browse, closed, approved) is kept, and SetState
 * turns it into enabled actions, colours and read-only controls. Loading, saving, deleting and
 * approving go through ShowCurrent, SaveRecord, DeleteCurrent, CheckCurrent and similar calls,
 * wrapped in Showing so that controls filled by code do not mark the document modified. Every
 * action runs inside RunAction, which ends quietly on EAbort.
 */
#include "TBillwmFrm.h"

#include "ControlColours.h"
#include "TqyBillGrid.h"
#include "TComboBox.h"
#include "TradeLookups.h"
#include "TqyComboBox.h"
#include "TqyDBGrid.h"
#include "TqyDateTimePicker.h"
#include "TqyEdit.h"
#include "TqyPopupMenu.h"
#include "TWarePickerFrm.h"
#include "WaitCursor.h"
#include "core/Errors.h"
#include "core/Format.h"
#include "core/TGridLayout.h"
#include "core/Messages.h"
#include "core/TDisplaySettings.h"
#include "core/TKeyValue.h"
#include "core/TOperator.h"
#include "core/TQyClientDataSet.h"
#include "core/TSetModel.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Background of the header and bottom controls while the document cannot be edited (closed or
// approved).
const QColor Cream(0xff, 0xfb, 0xf0);

// The label is returned so that MarkRequiredFields can recolour the label of a required field.
QLabel* AddLabel(QGridLayout* grid, const QString& text, int row, int column) {
    auto* label = new QLabel(text);
    grid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace


// The build order matters. The actions must exist before BuildControls puts them on the toolbar,
// and btnSetting1 and the header must exist before BuildGrid hangs the pop-up menu on it and adds
// the grid below. The window then registers as an observer of the line data set, and the
// destructor removes it again.
TBillwmFrm::TBillwmFrm(const TBillWindowInfo& info, TQyClientDataSet* lines, QWidget* parent)
    : TWinFrm(parent), m_info(info), m_lines(lines) {
    WaitCursor wait;
    setObjectName(info.Name);
    // m_priceOption chooses the default Price1 of a new line in PickWare: 1 uses the goods' own
    // price, 2 the last price, and any other value leaves it empty. It reads as 0 when the key is
    // unset.
    m_priceOption = TKeyValue::GetInteger(info.PriceOptionKey, 0);
    BuildActions();
    BuildControls();
    BuildGrid();
    m_lines->DataSet()->AddObserver(this);
    resize(980, 600);
}

TBillwmFrm::~TBillwmFrm() {
    // The picker is deleted only if it still exists. The observer is removed so the line set stops
    // calling back into a window being destroyed.
    if (m_warePicker) delete m_warePicker.data();
    m_lines->DataSet()->RemoveObserver(this);
}

// Indexes the five words by state. value() gives an empty string for a state outside them.
QString TBillwmFrm::StateWord(int state) {
    static const QStringList words = {QStringLiteral("新建"), QStringLiteral("修改"), QStringLiteral("浏览"),
                                      QStringLiteral("关闭"), QStringLiteral("审核")};
    return words.value(state);
}

void TBillwmFrm::BuildActions() {
    // Each slot runs inside RunAction, so a refused right ends the action without an error. Help
    // and Exit take no slot here and are connected below.
    auto action = [this](const char* name, const QString& caption, void (TBillwmFrm::*slot)()) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        if (slot) connect(a, &QAction::triggered, this, [this, slot] { RunAction([this, slot] { (this->*slot)(); }); });
        addAction(a);
        return a;
    };
    NewAction1 = action("NewAction1", QStringLiteral("新建"), &TBillwmFrm::NewClick);
    CopyAction1 = action("CopyAction1", QStringLiteral("复制"), &TBillwmFrm::CopyClick);
    SaveAction1 = action("SaveAction1", QStringLiteral("保存"), &TBillwmFrm::SaveClick);
    CancelAction1 = action("CancelAction1", QStringLiteral("取消"), &TBillwmFrm::CancelClick);
    DropAction1 = action("DropAction1", QStringLiteral("删除"), &TBillwmFrm::DropClick);
    HelpAction1 = action("HelpAction1", QStringLiteral("帮助"), nullptr);
    PrintAction1 = action("PrintAction1", QStringLiteral("打印"), &TBillwmFrm::PrintClick);
    FindAction1 = action("FindAction1", QStringLiteral("查找"), &TBillwmFrm::FindClick);
    PriorAction1 = action("PriorAction1", QStringLiteral("上一单"), &TBillwmFrm::PriorClick);
    NextAction1 = action("NextAction1", QStringLiteral("下一单"), &TBillwmFrm::NextClick);
    ExitAction1 = action("ExitAction1", QStringLiteral("退出"), nullptr);
    CheckAction1 = action("CheckAction1", QStringLiteral("审核"), &TBillwmFrm::CheckClick);
    UnChkAction1 = action("UnChkAction1", QStringLiteral("反审"), &TBillwmFrm::UnChkClick);
    DetailsAddAction1 = action("DetailsAddAction1", QStringLiteral("增加明细"), &TBillwmFrm::DetailsAddClick);
    DetailsDeleteAction1 = action("DetailsDeleteAction1", QStringLiteral("删除该行"), &TBillwmFrm::DetailsDeleteClick);
    PriceHistoryAction1 = action("PriceHistoryAction1", m_info.PriceHistory, &TBillwmFrm::PriceHistoryClick);
    WarePropAction1 = action("WarePropAction1", QStringLiteral("库存信息"), &TBillwmFrm::WarePropClick);
    connect(HelpAction1, &QAction::triggered, this, [this] { ShowHelp(); });
    connect(ExitAction1, &QAction::triggered, this, &QWidget::close);
    SaveAction1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    NewAction1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    DetailsAddAction1->setShortcut(QKeySequence(Qt::Key_F2));
    PriorAction1->setShortcut(QKeySequence(Qt::Key_PageUp | Qt::CTRL));
    NextAction1->setShortcut(QKeySequence(Qt::Key_PageDown | Qt::CTRL));
    // Window context makes the shortcuts work from any control of this window, the grid included.
    for (QAction* a : actions()) a->setShortcutContext(Qt::WindowShortcut);
}

void TBillwmFrm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);

    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->addAction(HelpAction1);
    btnSetting1 = new QToolButton(this);
    btnSetting1->setText(QStringLiteral("设置"));
    btnSetting1->setObjectName(QStringLiteral("btnSetting1"));
    btnSetting1->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(btnSetting1);
    toolbar->addAction(DropAction1);
    toolbar->addAction(CopyAction1);
    toolbar->addAction(NewAction1);
    btnCheck1 = new QToolButton(this);
    btnCheck1->setObjectName(QStringLiteral("btnCheck1"));
    // SetState later swaps which of the approve and undo-approve actions this button carries.
    btnCheck1->setDefaultAction(CheckAction1);
    toolbar->addWidget(btnCheck1);
    for (QAction* a : {PrintAction1, FindAction1, PriorAction1, NextAction1, ExitAction1}) toolbar->addAction(a);
    layout->addWidget(toolbar);

    lblTitle1 = new QLabel(m_info.Title, this);
    QFont titleFont = lblTitle1->font();
    titleFont.setPointSize(titleFont.pointSize() + 8);
    titleFont.setBold(true);
    lblTitle1->setFont(titleFont);
    lblTitle1->setAlignment(Qt::AlignCenter);
    auto* titleRow = new QHBoxLayout;
    titleRow->addStretch(1);
    titleRow->addWidget(lblTitle1, 2);
    lblCode1 = new QLabel(this);
    lblCode1->setObjectName(QStringLiteral("lblCode1"));
    titleRow->addWidget(lblCode1, 1, Qt::AlignRight | Qt::AlignBottom);
    layout->addLayout(titleRow);

    pnlHeader1 = new QWidget(this);
    auto* head = new QGridLayout(pnlHeader1);
    head->setContentsMargins(0, 0, 0, 0);
    auto combo = [this](const QString& name) {
        auto* c = new TComboBox(this);
        c->setObjectName(name);
        return c;
    };
    auto button = [this](const QString& caption) {
        auto* b = new QToolButton(this);
        b->setText(caption);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    AddLabel(head, QStringLiteral("日期"), 0, 0);
    dtpDate1 = new TqyDateTimePicker(pnlHeader1);
    dtpDate1->setObjectName(QStringLiteral("dtpDate1"));
    dtpDate1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    head->addWidget(dtpDate1, 0, 1);
    lblPartner1 = AddLabel(head, m_info.PartnerLabel, 0, 2);
    lkpPartner1 = combo(m_info.PartnerName);
    btnPartner1 = button(QStringLiteral("..."));
    auto* partnerRow = new QHBoxLayout;
    partnerRow->addWidget(lkpPartner1, 1);
    partnerRow->addWidget(btnPartner1);
    head->addLayout(partnerRow, 0, 3);
    lblHouse1 = AddLabel(head, QStringLiteral("仓库"), 0, 4);
    lkpHouse1 = combo(QStringLiteral("lkpHouse1"));
    head->addWidget(lkpHouse1, 0, 5);

    lblType1 = AddLabel(head, QStringLiteral("类型"), 1, 0);
    lkpType1 = combo(QStringLiteral("lkpType1"));
    head->addWidget(lkpType1, 1, 1);
    AddLabel(head, QStringLiteral("含税"), 1, 2);
    cmbRate1 = new TqyComboBox(this);
    cmbRate1->setObjectName(QStringLiteral("cmbRate1"));
    cmbRate1->setEditable(true);
    // The box is editable, so a tax rate other than 0, 4, 6, 10 or 17 can be typed.
    cmbRate1->addItems({QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("10"),
                        QStringLiteral("17")});
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(cmbRate1, 1);
    rateRow->addWidget(new QLabel(QStringLiteral("%"), this));
    head->addLayout(rateRow, 1, 3);
    lblPerson1 = AddLabel(head, m_info.PersonLabel, 1, 4);
    lkpPerson1 = combo(m_info.PersonName);
    btnPerson1 = button(m_info.PersonButton);
    auto* personRow = new QHBoxLayout;
    personRow->addWidget(lkpPerson1, 1);
    personRow->addWidget(btnPerson1);
    head->addLayout(personRow, 1, 5);

    AddLabel(head, QStringLiteral("币种"), 2, 0);
    lkpBizhong1 = combo(QStringLiteral("lkpBizhong1"));
    head->addWidget(lkpBizhong1, 2, 1);
    AddLabel(head, QStringLiteral("汇率"), 2, 2);
    edtBizhongRate1 = new TqyEdit(this);
    edtBizhongRate1->setObjectName(QStringLiteral("edtBizhongRate1"));
    edtBizhongRate1->SetEditType(TqyEdit::etNumber);
    head->addWidget(edtBizhongRate1, 2, 3);
    AddLabel(head, QStringLiteral("备注"), 2, 4);
    edtNote1 = new TqyEdit(this);
    edtNote1->setObjectName(QStringLiteral("edtNote1"));
    head->addWidget(edtNote1, 2, 5);
    // Only the control columns stretch; the label columns keep their width.
    for (int c : {1, 3, 5}) head->setColumnStretch(c, 1);
    layout->addWidget(pnlHeader1);

    // The grid comes in BuildGrid, then the line buttons, the bottom panel and the status line.
    connect(btnPartner1, &QToolButton::clicked, this, [this] { RunAction([this] { PickFromList(lkpPartner1); }); });
    connect(btnPerson1, &QToolButton::clicked, this, [this] { RunAction([this] { PickFromList(lkpPerson1); }); });
    // activated fires only on a user's choice, so loading a document keeps its stored rate. Only
    // picking a currency copies that currency's rate, which is 0 when none is selected.
    connect(lkpBizhong1, &QComboBox::activated, this, [this] { edtBizhongRate1->SetAsDouble(SelectedRate()); });

    // Any change of a header or bottom control of a browsed document makes it "修改".
    connect(dtpDate1, &QDateTimeEdit::dateTimeChanged, this, [this] { ControlChanged(); });
    // currentIndexChanged also fires when code fills the combos, which is why all filling happens
    // inside Showing.
    for (QComboBox* c : {lkpPartner1, lkpHouse1, lkpType1, lkpPerson1, lkpBizhong1})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { ControlChanged(); });
    connect(cmbRate1, &QComboBox::editTextChanged, this, [this] { ControlChanged(); });
    for (QLineEdit* e : {static_cast<QLineEdit*>(edtBizhongRate1), static_cast<QLineEdit*>(edtNote1)})
        connect(e, &QLineEdit::textChanged, this, [this] { ControlChanged(); });
}

void TBillwmFrm::BuildGrid() {
    // BuildControls installed this vertical layout, so the cast holds only while BuildControls
    // runs first.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* holder = new QWidget(this);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    // The grid edits the line set's data set directly, and the layout key restores stored columns.
    DBGrid1 = new TqyBillGrid(m_info.LayoutKey, m_lines->DataSet(), holder);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(holder, 1);

    TDataSet* ds = m_lines->DataSet();
    // Without a stored layout the columns start narrow enough for quantities and amounts to show.
    if (LoadGridLayout(m_info.LayoutKey).isEmpty()) {
        // The names must match the field names TTradeLineSet declares, since ColumnOf looks each
        // one up.
        const QList<std::pair<const char*, int>> widths{
            {"WareCode", 80}, {"WareName", 120}, {"WarePartNo", 90}, {"WareBrand", 60}, {"WarePackage", 50},
            {"WareUnit", 40}, {"WareInPrice", 60}, {"WareOutPrice", 60}, {"Color", 50}, {"Size", 50},
            {"Qty", 60}, {"Price", 70}, {"Fund", 80}, {"Price1", 70}, {"Fund1", 80}, {"dlNote", 120}};
        for (const auto& [name, width] : widths)
            DBGrid1->SetColumnWidth(DBGrid1->ColumnOf(QString::fromLatin1(name)), width);
    }
    // Goods details come from the picked item, and the amounts are written by code. Qty, Price1,
    // Color, Size and dlNote are among the cells left editable.
    for (const char* name : {"WareCode", "WareName", "WarePartNo", "WareBrand", "WarePackage", "WareUnit",
                             "WareInPrice", "WareOutPrice", "Price", "Fund", "Fund1"})
        DBGrid1->SetColumnReadOnly(ds->FieldByName(QString::fromLatin1(name)), true);
    // The Fund1 footer also feeds the bottom total through FooterChanged.
    for (const char* name : {"Qty", "Fund", "Fund1"}) DBGrid1->SetFooterSum(ds->FieldByName(QString::fromLatin1(name)));
    // The colour and size pick lists of the settings.
    DBGrid1->SetColumnPickList(ds->FieldByName(QStringLiteral("Color")),
                               DisplaySettings.ColorPickList.split(QLatin1Char(','), Qt::SkipEmptyParts));
    // The settings hold comma-separated values with empty items dropped, so "S,,M," offers S and
    // M.
    DBGrid1->SetColumnPickList(ds->FieldByName(QStringLiteral("Size")),
                               DisplaySettings.SizePickList.split(QLatin1Char(','), Qt::SkipEmptyParts));
    DBGrid1->SetFooterVisible(true);
    // Appending from the grid goes through the add-line action, which opens the goods picker. It
    // does so only while that action is enabled, that is in New, Modified or Browse.
    DBGrid1->OnAppend = [this] { if (DetailsAddAction1->isEnabled()) DetailsAddAction1->trigger(); };

    // The grid's pop-up menu, also the drop-down of "设置".
    TqyPopupMenu* menu = DBGrid1->PopupMenuQy;
    menu->AddSeparator();
    menu->AddActionItem(PriceHistoryAction1);
    menu->AddActionItem(WarePropAction1);
    menu->AddSeparator();
    menu->AddActionItem(DetailsDeleteAction1);
    menu->AddActionItem(DetailsAddAction1);
    btnSetting1->setMenu(menu);

    auto* lineButtons = new QHBoxLayout;
    for (QAction* a : {DetailsAddAction1, DetailsDeleteAction1}) {
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setFocusPolicy(Qt::NoFocus);
        lineButtons->addWidget(b);
    }
    lineButtons->addStretch(1);
    for (QAction* a : {SaveAction1, CancelAction1}) {
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setFocusPolicy(Qt::NoFocus);
        lineButtons->addWidget(b);
    }
    layout->addLayout(lineButtons);

    pnlBottom1 = new QWidget(this);
    auto* bottom = new QHBoxLayout(pnlBottom1);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(new QLabel(QStringLiteral("合计"), pnlBottom1));
    edtShldFund1 = new TqyEdit(pnlBottom1);
    edtShldFund1->setObjectName(QStringLiteral("edtShldFund1"));
    edtShldFund1->setReadOnly(true);
    edtShldFund1->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(edtShldFund1);
    bottom->addWidget(new QLabel(QStringLiteral("现结"), pnlBottom1));
    edtRecpFund1 = new TqyEdit(pnlBottom1);
    edtRecpFund1->setObjectName(QStringLiteral("edtRecpFund1"));
    edtRecpFund1->SetEditType(TqyEdit::etNumber);
    // eventFilter watches this edit for the double-click that settles the whole total.
    edtRecpFund1->installEventFilter(this);
    bottom->addWidget(edtRecpFund1);
    bottom->addWidget(new QLabel(QStringLiteral("帐户"), pnlBottom1));
    lkpBank1 = new TComboBox(pnlBottom1);
    lkpBank1->setObjectName(QStringLiteral("lkpBank1"));
    bottom->addWidget(lkpBank1, 1);
    layout->addWidget(pnlBottom1);
    // The bottom controls also turn a browsed document into 修改.
    connect(edtRecpFund1, &QLineEdit::textChanged, this, [this] { ControlChanged(); });
    connect(lkpBank1, &QComboBox::currentIndexChanged, this, [this] { ControlChanged(); });

    auto* status = new QHBoxLayout;
    auto statusLabel = [&](const QString& caption, const char* name) {
        status->addWidget(new QLabel(caption, this));
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(120);
        status->addWidget(l);
        return l;
    };
    lblBillman1 = statusLabel(QStringLiteral("制单人:"), "lblBillman1");
    lblBillTime1 = statusLabel(QStringLiteral("制单时间:"), "lblBillTime1");
    lblCheckman1 = statusLabel(QStringLiteral("审核人:"), "lblCheckman1");
    lblCheckTime1 = statusLabel(QStringLiteral("审核时间:"), "lblCheckTime1");
    status->addStretch(1);
    layout->addLayout(status);

    // The total follows the grid footer of the document-currency amount.
    connect(DBGrid1, &TqyDBGrid::FooterChanged, this,
            [this] { edtShldFund1->setText(DBGrid1->FooterText(m_lines->DataSet()->FieldByName(QStringLiteral("Fund1")))); });

    // Keyboard: Enter leaves the last header control for the grid.
    setTabOrder(edtNote1, DBGrid1);
}

bool TBillwmFrm::eventFilter(QObject* watched, QEvent* event) {
    // A double-click on "现结" settles the whole total.
    if (watched == edtRecpFund1 && event->type() == QEvent::MouseButtonDblClick && !edtRecpFund1->isReadOnly()) {
        // The copied value is the total as the footer formats it. Returning true consumes the
        // double-click.
        edtRecpFund1->setText(edtShldFund1->text());
        return true;
    }
    return TWinFrm::eventFilter(watched, event);
}

// Runs inside Showing, so refilling the lookups and clearing the edits never marks a document
// modified. ReportGroup 2 loads the sale lists; any other value loads the purchase lists.
void TBillwmFrm::FillLists() {
    const bool sale = m_info.ReportGroup == 2;
    Showing([&] {
        LoadTradeLookups(sale, lkpPartner1, lkpType1, lkpHouse1, lkpPerson1);
        lkpBizhong1->LoadBizhongs();
        lkpBank1->LoadBanks();
        edtBizhongRate1->clear();
        edtShldFund1->clear();
        edtRecpFund1->clear();
        edtNote1->clear();
    });
}

// Unlike the finder's helper, this returns nullopt for no selection rather than 0, so the record
// can store null.
std::optional<int> TBillwmFrm::SelectedId(const TComboBox* combo) {
    const QVariant id = combo->SelectedId();
    if (id.isNull()) return std::nullopt;
    return id.toInt();
}

// nullopt clears the selection to index -1, the same state MarkRequiredFields reads as missing.
void TBillwmFrm::SelectId(TComboBox* combo, const std::optional<int>& id) {
    if (id) combo->SelectById(*id);
    else combo->setCurrentIndex(-1);
}

// Returns 0 when no currency is chosen.
double TBillwmFrm::SelectedRate() const {
    return lkpBizhong1->currentIndex() < 0 ? 0 : lkpBizhong1->SelectedRecord<RBizhong>().Rate;
}

void TBillwmFrm::ShowStatus(const QString& billman, const QDateTime& billTime, const QString& checkman,
                            const QDateTime& checkTime) {
    auto time = [](const QDateTime& t) {
        // An invalid date and time shows as an empty label.
        return t.isValid() ? FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), t) : QString();
    };
    lblBillman1->setText(billman);
    lblBillTime1->setText(time(billTime));
    lblCheckman1->setText(checkman);
    lblCheckTime1->setText(time(checkTime));
}

// The counter nests, so a Showing inside another keeps change signals muted until the outer call
// ends. The catch lowers the count before rethrowing, so an exception cannot leave changes ignored
// for good.
void TBillwmFrm::Showing(const std::function<void()>& fn) {
    ++m_showing;
    try {
        fn();
    } catch (...) {
        --m_showing;
        throw;
    }
    --m_showing;
}

// New and Modified enable Save and Cancel and block New, Prior, Next and Find, so pending edits
// are never left by moving to another document. Browse and Approved allow copy and print. Only
// Browse allows delete and approve, and only Approved allows undoing approval.
void TBillwmFrm::SetState(int state) {
    m_state = state;
    setWindowTitle(m_info.CaptionFormat.arg(StateWord(state)));
    const bool editing = state == New || state == Modified;
    const bool shown = state == Browse || state == Approved;
    SaveAction1->setEnabled(editing);
    CancelAction1->setEnabled(editing);
    CopyAction1->setEnabled(shown);
    DropAction1->setEnabled(state == Browse);
    CheckAction1->setEnabled(state == Browse);
    UnChkAction1->setEnabled(state == Approved);
    for (QAction* a : {NewAction1, PriorAction1, NextAction1, FindAction1}) a->setEnabled(!editing);
    PrintAction1->setEnabled(shown);
    // In Browse, adding or removing a line then moves the state to Modified.
    DetailsAddAction1->setEnabled(state <= Browse);
    DetailsDeleteAction1->setEnabled(state <= Browse);
    // One action on the button at a time, or it would offer both in a drop-down.
    btnCheck1->removeAction(state == Approved ? CheckAction1 : UnChkAction1);
    btnCheck1->setDefaultAction(state == Approved ? UnChkAction1 : CheckAction1);

    // "state <= Browse" relies on New, Modified and Browse having lower values than Closed and
    // Approved, in the order StateWord lists them.
    const bool open = state <= Browse;
    const QColor colour = open ? palette().color(QPalette::Base) : Cream;
    for (QWidget* w : std::initializer_list<QWidget*>{dtpDate1, lkpPartner1, lkpHouse1, lkpType1, cmbRate1, lkpPerson1,
                                                      lkpBizhong1, edtBizhongRate1, edtNote1, edtShldFund1,
                                                      edtRecpFund1, lkpBank1})
        SetBaseColour(w, colour);
    // Disabled panels stop input on closed or approved documents, and the cream background marks
    // them.
    pnlHeader1->setEnabled(open);
    pnlBottom1->setEnabled(open);
    btnPartner1->setEnabled(open);
    btnPerson1->setEnabled(open);
    DBGrid1->SetReadOnly(!open);
}

// A document whose Id is 0 or less counts as New; otherwise its approval chooses Approved or
// Browse. The state is set after the muted filling, so nothing can override it.
void TBillwmFrm::TakeCurrent() {
    Showing([this] { ShowCurrent(); });
    SetState(CurrentId() <= 0 ? New : CurrentApproved() ? Approved : Browse);
}

void TBillwmFrm::NotFound(int id) {
    MessageBox(QStringLiteral("\r\n对不起,找不到单据(%1),请刷新检查.").arg(id), {}, TMsgIcon::Warning);
}

// A change counts only when nothing is being filled (m_showing 0) and the document is browsed. New
// and Modified stay as they are.
void TBillwmFrm::ControlChanged() {
    if (m_showing == 0 && m_state == Browse) SetState(Modified);
}

// Only EAbort is swallowed; any other exception goes on to the caller.
void TBillwmFrm::RunAction(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const EAbort&) {
        // A refused right has been shown; the action ends quietly.
    }
}

void TBillwmFrm::PickFromList(TComboBox* combo) {
    // Picking is refused for closed and approved documents, whose header is locked.
    if (m_state == Closed || m_state == Approved) return;
    combo->Pick();
}

// --- lines

void TBillwmFrm::RowChanged(int row) {
    // Row changes made while a document is shown are ignored. Once a row is posted (the set back
    // in Browse), its amounts are recomputed.
    if (m_showing > 0) return;
    if (m_lines->DataSet()->State() == TDataSetState::Browse) LinePosted(row);
    ControlChanged();
}

void TBillwmFrm::RowsInserted(int, int) { ControlChanged(); }

void TBillwmFrm::RowsRemoved(int, int) { ControlChanged(); }

void TBillwmFrm::LinePosted(int row) {
    // The flag stops re-entry, because writing Fund and Fund1 below can report a change of the
    // same row again.
    if (m_inPostHook) return;
    TDataSet* ds = m_lines->DataSet();
    if (row < 0 || row >= ds->RecordCount()) return;
    auto cell = [&](const char* name) { return ds->CellValue(row, ds->FieldByName(QString::fromLatin1(name))->Index()); };
    // An empty Qty or price clears the amount. Otherwise the product is rounded to 2 decimals: Qty
    // 3 and Price 1.333 give 3.999, which becomes 4.00.
    auto amount = [](const QVariant& qty, const QVariant& price) {
        if (qty.isNull() || price.isNull()) return QVariant();
        return QVariant(RoundFloat(qty.toDouble() * price.toDouble(), 2));
    };
    const QVariant fund1 = amount(cell("Qty"), cell("Price1"));
    const QVariant fund = amount(cell("Qty"), cell("Price"));
    m_inPostHook = true;
    try {
        // Cells are written only when their value differs, and the record number is restored, so
        // recalculating never moves the grid's current row.
        const int keep = ds->RecNo();
        if (cell("Fund1") != fund1) ds->SetCellValue(row, ds->FieldByName(QStringLiteral("Fund1"))->Index(), fund1);
        if (cell("Fund") != fund) ds->SetCellValue(row, ds->FieldByName(QStringLiteral("Fund"))->Index(), fund);
        if (ds->RecNo() != keep) ds->SetRecNo(keep);
    } catch (...) {
        // The flag is cleared before rethrowing so that later posts are still recalculated.
        m_inPostHook = false;
        throw;
    }
    m_inPostHook = false;
}

// The goods picker calls this for each chosen item. It returns false for approved or closed
// documents, so the picker learns that nothing was added.
bool TBillwmFrm::PickWare(const RWare& ware) {
    if (m_state == Approved || m_state == Closed) return false;
    TDataSet* ds = m_lines->DataSet();
    const bool sale = m_info.ReportGroup == 2;
    std::optional<double> price;
    // Option 1 takes the out price for a sale and the in price for a purchase. Option 2 asks
    // LastPrice for this item and partner, with partner 0 when none is chosen.
    if (m_priceOption == 1) price = sale ? ware.OutPrice : ware.InPrice;
    if (m_priceOption == 2) price = LastPrice(ware.Id, SelectedId(lkpPartner1).value_or(0));
    auto value = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    // Qty is left empty, so the amounts computed when the row is posted stay empty until a
    // quantity is typed.
    ds->Append();
    auto set = [&](const char* name, const QVariant& v) { ds->FieldByName(QString::fromLatin1(name))->SetValue(v); };
    set("dlId", 0);
    set("WareId", ware.Id);
    set("WareCode", ware.Code);
    set("WareName", ware.Name);
    set("WarePartNo", ware.PartNo);
    set("WareBrand", ware.Brand);
    set("WarePackage", ware.Package);
    set("WareUnit", ware.Unit);
    set("WareInPrice", value(ware.InPrice));
    set("WareOutPrice", value(ware.OutPrice));
    set("WareCostId", ware.CostId);
    set("dlNote", QString());
    if (price) set("Price1", *price);
    ds->Post();
    // Focus goes to the new row's Qty cell so the quantity can be typed next.
    const int column = DBGrid1->SetModel()->ColumnOf(ds->FieldByName(QStringLiteral("Qty")));
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(ds->RecNo(), column));
    DBGrid1->setFocus();
    return true;
}

// --- actions

void TBillwmFrm::NewClick() {
    // A refused right ends the action here, and nothing on screen changes.
    Operator.RequireRight(m_info.CreateRight);
    Showing([this] { ShowNewRecord(false); });
    SetState(New);
}

void TBillwmFrm::CopyClick() {
    Operator.RequireRight(m_info.CreateRight);
    Showing([this] { ShowNewRecord(true); });
    SetState(New);
}

// Labels of the empty type, partner, warehouse and person combos turn red, and the others return
// to the normal colour. Focus goes to the first empty one in that order; if all are set, it goes
// to an empty currency combo, which has no label to mark.
void TBillwmFrm::MarkRequiredFields() {
    const QList<std::pair<QLabel*, QComboBox*>> required{
        {lblType1, lkpType1}, {lblPartner1, lkpPartner1}, {lblHouse1, lkpHouse1}, {lblPerson1, lkpPerson1}};
    QWidget* first = nullptr;
    for (const auto& [label, combo] : required) {
        QPalette p = label->palette();
        const bool missing = combo->currentIndex() < 0;
        p.setColor(QPalette::WindowText, missing ? QColor(Qt::red) : palette().color(QPalette::WindowText));
        label->setPalette(p);
        if (missing && !first) first = combo;
    }
    if (!first && lkpBizhong1->currentIndex() < 0) first = lkpBizhong1;
    if (first) first->setFocus();
}

void TBillwmFrm::SaveClick() {
    // Save applies only in New or Modified. The grid's pending line edit is posted first so that
    // SaveRecord sees it.
    if (m_state != New && m_state != Modified) return;
    m_lines->PostEdits();
    QString message;
    switch (SaveRecord(message)) {
    case TSaveOutcome::Saved:
        // Show the saved document again: its code, line keys and times, so that a second save
        // updates the same lines.
        TakeCurrent();
        return;
    case TSaveOutcome::Invalid:
        MarkRequiredFields();
        MessageBox(message, {}, TMsgIcon::Information);
        return;
    case TSaveOutcome::Failed:
        // A failure without a message shows nothing here.
        if (!message.isEmpty())
            MessageBox(QStringLiteral("\r\n对不起,保存操作失败,返回的提示如下:\r\n\r\n%1").arg(message), {},
                       TMsgIcon::Error);
        return;
    }
}

void TBillwmFrm::CancelClick() {
    if (MessageBox(QStringLiteral("\r\n确定要取消所做的修改吗?\t\t"), {}, TMsgIcon::Question, TMsgButtons::OkCancel) !=
        TMsgResult::Ok)
        return;
    // A modified document, or a new one while CurrentId is still positive, returns to the stored
    // document. Otherwise the window is emptied and Closed.
    if (m_state == Modified || (m_state == New && CurrentId() > 0)) {
        TakeCurrent();
    } else {
        Showing([this] { ShowEmpty(); });
        SetState(Closed);
    }
}

void TBillwmFrm::DropClick() {
    // Only the operator who made the document may delete it.
    if (CurrentBillman() != Operator.LoginId) {
        MessageBox(QStringLiteral("对不起, 您不是该单据的编制人,不允许删除."), {}, TMsgIcon::Warning);
        return;
    }
    if (MessageBox(QStringLiteral("\r\n您确定要删除该单据%1吗?\t\t").arg(CurrentCode()), {}, TMsgIcon::Question,
                   TMsgButtons::OkCancel) != TMsgResult::Ok)
        return;
    QString message;
    if (DeleteCurrent(message)) {
        Showing([this] { ShowEmpty(); });
        SetState(Closed);
    } else {
        MessageBox(message, {}, TMsgIcon::Warning);
    }
}

// Both approval clicks call CheckCurrent. On success the document is shown again, and the state
// follows from the button used: Approved here, Browse for undoing.
void TBillwmFrm::CheckClick() {
    if (!CheckCurrent()) return;
    Showing([this] { ShowCurrent(); });
    SetState(Approved);
}

void TBillwmFrm::UnChkClick() {
    if (!CheckCurrent()) return;
    Showing([this] { ShowCurrent(); });
    SetState(Browse);
}

void TBillwmFrm::PrintClick() { PrintCurrent(); }

void TBillwmFrm::FindClick() { ShowFinder(); }

void TBillwmFrm::PriorClick() {
    int id = 0;
    // The finder's list is walked first. When FinderStep gives no step, the neighbour of the
    // current document is used, and an Id of 0 or less loads nothing.
    if (!FinderStep(false, id)) id = PriorIdOfCurrent();
    if (id > 0) LoadBill(id);
}

void TBillwmFrm::NextClick() {
    int id = 0;
    if (!FinderStep(true, id)) id = NextIdOfCurrent();
    if (id > 0) LoadBill(id);
}

void TBillwmFrm::DetailsAddClick() {
    // A warehouse must be chosen before lines are added. The picker is created once, reused and
    // shown without being modal.
    if (lkpHouse1->currentIndex() < 0) {
        MessageBox(QStringLiteral("\r\n请先选择仓库.\t"), {}, TMsgIcon::Warning);
        lkpHouse1->setFocus();
        return;
    }
    if (!m_warePicker) {
        m_warePicker = new TWarePickerFrm(this);
        m_warePicker->OnPick = [this](const RWare& ware) { return PickWare(ware); };
    }
    m_warePicker->show();
    m_warePicker->raise();
    m_warePicker->activateWindow();
    m_warePicker->setFocus();
}

void TBillwmFrm::DetailsDeleteClick() {
    TDataSet* ds = m_lines->DataSet();
    // An empty set deletes nothing. Otherwise the current row goes, and a browsed document becomes
    // Modified.
    if (ds->IsEmpty()) return;
    ds->Delete();
    if (m_state == Browse) SetState(Modified);
}

void TBillwmFrm::PriceHistoryClick() {
    TDataSet* ds = m_lines->DataSet();
    // With no lines, the history is asked for ware 0.
    const int ware = ds->IsEmpty() ? 0 : ds->FieldByName(QStringLiteral("WareId"))->AsInteger();
    ShowPriceHistory(ware, SelectedId(lkpPartner1).value_or(0));
}

void TBillwmFrm::WarePropClick() {
    TDataSet* ds = m_lines->DataSet();
    if (ds->IsEmpty()) return;
    ShowWareProperties(ds->FieldByName(QStringLiteral("WareId"))->AsInteger());
}

void TBillwmFrm::closeEvent(QCloseEvent* event) {
    // An enabled Save means New or Modified, which is the test for unsaved changes. After Yes the
    // close goes on only if the save left the window in Browse; an invalid or failed save keeps it
    // open.
    if (SaveAction1->isEnabled()) {
        const TMsgResult answer = MessageBox(QStringLiteral("\r\n单据已修改,是否保存?\t\t"), {}, TMsgIcon::Question,
                                             TMsgButtons::YesNoCancel);
        if (answer == TMsgResult::Cancel) return event->ignore();
        if (answer == TMsgResult::Yes) {
            RunAction([this] { SaveClick(); });
            if (m_state != Browse) return event->ignore();
        }
    }
    // The goods picker closes along with the window.
    if (m_warePicker) m_warePicker->close();
    TWinFrm::closeEvent(event);
}
