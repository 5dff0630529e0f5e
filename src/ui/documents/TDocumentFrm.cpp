/*
 * Implements the window that every document kind shares. The constructor builds the actions and
 * controls and registers the window as an observer of the line set; the kind's overrides do the
 * record work (show, save, delete, approve, neighbours). SetState drives the enable table, the
 * colours and the read-only grid from one state number. Showing brackets every programmatic
 * display, so that field signals and line callbacks fired by it do not turn a browsed document
 * into "修改". Actions run through RunAction, and fields registered with AddField feed change
 * tracking, colouring and the Enter walk in eventFilter.
 */
#include "ui/documents/TDocumentFrm.h"

#include "ui/base/ControlColours.h"
#include "ui/base/TComboBox.h"
#include "ui/base/WaitCursor.h"
#include "ui/documents/TDocumentFinderFrm.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "core/Errors.h"
#include "core/Format.h"
#include "core/Messages.h"
#include "core/TDatabase.h"
#include "core/TOperator.h"
#include "core/TQyClientDataSet.h"

#include <algorithm>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Base colour of the registered fields once the document is no longer open (Closed or Approved);
// open states use the palette's Base colour.
const QColor Cream(0xff, 0xfb, 0xf0);

} // namespace

TDocumentFrm::TDocumentFrm(const TDocumentWindowInfo& info, TQyClientDataSet* lines, QWidget* parent)
    : TWinFrm(parent), m_docInfo(info), m_lines(lines) {
    // The wait cursor stays for the whole construction, including the kind's work done through the
    // virtual builders.
    WaitCursor wait;
    setObjectName(info.Name);
    BuildActions();
    BuildControls();
    // From here every row change, insertion and removal in the line set reaches RowChanged,
    // RowsInserted and RowsRemoved; the destructor removes the registration so the set never calls
    // back into a destroyed window.
    m_lines->DataSet()->AddObserver(this);
    resize(980, 600);
}

TDocumentFrm::~TDocumentFrm() { m_lines->DataSet()->RemoveObserver(this); }

QString TDocumentFrm::StateWord(int state) {
    static const QStringList words = {QStringLiteral("新建"), QStringLiteral("修改"), QStringLiteral("浏览"),
                                      QStringLiteral("关闭"), QStringLiteral("审核")};
    // QStringList::value gives an empty string for an index out of range, so the initial state -1
    // yields an empty word.
    return words.value(state);
}

QAction* TDocumentFrm::MakeAction(const char* name, const QString& caption, const std::function<void()>& slot) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    // Every slot goes through RunAction so a refused right ends the action quietly; a null slot
    // leaves the action unconnected.
    if (slot) connect(a, &QAction::triggered, this, [this, slot] { RunAction(slot); });
    a->setShortcutContext(Qt::WindowShortcut);
    // Added to the window itself, so the shortcut works even for actions that sit only on a tool
    // button or in the grid's menu.
    addAction(a);
    return a;
}

void TDocumentFrm::BuildActions() {
    NewAction1 = MakeAction("NewAction1", QStringLiteral("新建"), [this] { NewClick(); });
    CopyAction1 = MakeAction("CopyAction1", QStringLiteral("复制"), [this] { CopyClick(); });
    SaveAction1 = MakeAction("SaveAction1", QStringLiteral("保存"), [this] { SaveClick(); });
    CancelAction1 = MakeAction("CancelAction1", QStringLiteral("取消"), [this] { CancelClick(); });
    DropAction1 = MakeAction("DropAction1", QStringLiteral("删除"), [this] { DropClick(); });
    HelpAction1 = MakeAction("HelpAction1", QStringLiteral("帮助"), [this] { ShowHelp(); });
    PrintAction1 = MakeAction("PrintAction1", QStringLiteral("打印"), [this] { PrintClick(); });
    FindAction1 = MakeAction("FindAction1", QStringLiteral("查找"), [this] { FindClick(); });
    PriorAction1 = MakeAction("PriorAction1", QStringLiteral("上一单"), [this] { PriorClick(); });
    NextAction1 = MakeAction("NextAction1", QStringLiteral("下一单"), [this] { NextClick(); });
    ExitAction1 = MakeAction("ExitAction1", QStringLiteral("退出"), [this] { close(); });
    CheckAction1 = MakeAction("CheckAction1", QStringLiteral("审核"), [this] { CheckClick(); });
    UnChkAction1 = MakeAction("UnChkAction1", QStringLiteral("反审"), [this] { UnChkClick(); });
    DetailsAddAction1 = MakeAction("DetailsAddAction1", QStringLiteral("增加明细"), [this] { DetailsAddClick(); });
    DetailsDeleteAction1 =
        MakeAction("DetailsDeleteAction1", QStringLiteral("删除该行"), [this] { DetailsDeleteClick(); });
    // CopyAction1, CancelAction1, DropAction1 and HelpAction1 are not in this table, so they get
    // neither a shortcut nor the key tooltip below.
    const QList<std::pair<QAction*, QKeySequence>> keys{
        {NewAction1, QKeySequence(Qt::CTRL | Qt::Key_N)},       {SaveAction1, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {DetailsAddAction1, QKeySequence(Qt::Key_F2)},          {PriorAction1, QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        {NextAction1, QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, {CheckAction1, QKeySequence(Qt::Key_F9)},
        {UnChkAction1, QKeySequence(Qt::Key_F9)},     {FindAction1, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {PrintAction1, QKeySequence(Qt::CTRL | Qt::Key_P)},     {DetailsDeleteAction1, QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        // Without a window manager there is no close box: the keyboard alone must leave the window.
        {ExitAction1, QKeySequence(Qt::CTRL | Qt::Key_W)}};
    for (const auto& [action, key] : keys) {
        action->setShortcut(key);
        // The tooltip names the key, as the menus do.
        action->setToolTip(QStringLiteral("%1 (%2)").arg(action->text(), key.toString(QKeySequence::NativeText)));
    }
}

// The vertical layout runs: toolbar, title row, header panel, grid holder (the only part given
// stretch, so it takes spare height), line buttons, bottom panel, status row.
void TDocumentFrm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);

    auto* toolbar = new QToolBar(this);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->addAction(HelpAction1);
    btnSetting1 = new QToolButton(this);
    btnSetting1->setText(QStringLiteral("设置"));
    btnSetting1->setObjectName(QStringLiteral("btnSetting1"));
    // InstantPopup makes a click open the menu at once; the menu is the grid's popup menu, set
    // once the grid exists.
    btnSetting1->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(btnSetting1);
    toolbar->addAction(DropAction1);
    toolbar->addAction(CopyAction1);
    toolbar->addAction(NewAction1);
    btnCheck1 = new QToolButton(this);
    btnCheck1->setObjectName(QStringLiteral("btnCheck1"));
    // SetState swaps this button between CheckAction1 and UnChkAction1.
    btnCheck1->setDefaultAction(CheckAction1);
    toolbar->addWidget(btnCheck1);
    for (QAction* a : {PrintAction1, FindAction1, PriorAction1, NextAction1, ExitAction1}) toolbar->addAction(a);
    // The toolbar is for the mouse; the keyboard has the shortcuts.
    for (QWidget* w : toolbar->findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(toolbar);

    lblTitle1 = new QLabel(m_docInfo.Title, this);
    QFont titleFont = lblTitle1->font();
    titleFont.setPointSize(titleFont.pointSize() + 8);
    titleFont.setBold(true);
    lblTitle1->setFont(titleFont);
    lblTitle1->setAlignment(Qt::AlignCenter);
    auto* titleRow = new QHBoxLayout;
    // A leading stretch of 1 balances the code label's factor of 1, so the title (factor 2) stays
    // centred in the row.
    titleRow->addStretch(1);
    titleRow->addWidget(lblTitle1, 2);
    lblCode1 = new QLabel(this);
    lblCode1->setObjectName(QStringLiteral("lblCode1"));
    // Room for a whole code, so that a narrow window does not cut it.
    lblCode1->setMinimumWidth(lblCode1->fontMetrics().horizontalAdvance(QStringLiteral("XS000000000000")));
    titleRow->addWidget(lblCode1, 1, Qt::AlignRight | Qt::AlignBottom);
    layout->addLayout(titleRow);

    pnlHeader1 = new QWidget(this);
    m_header = new QGridLayout(pnlHeader1);
    m_header->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlHeader1);

    // The grid fills a holder of its own (it lays itself out in its parent).
    auto* holder = new QWidget(this);
    DBGrid1 = new TqyBillGrid(m_docInfo.LayoutKey, m_lines->DataSet(), holder);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(holder, 1);
    // The grid's request for a new row goes through the action, and only when it is enabled, so a
    // closed or approved document never gets one and the kind's AddLine and RunAction both apply.
    DBGrid1->OnAppend = [this] { if (DetailsAddAction1->isEnabled()) DetailsAddAction1->trigger(); };
    TqyPopupMenu* menu = DBGrid1->PopupMenuQy;
    menu->AddSeparator();
    menu->AddActionItem(DetailsDeleteAction1);
    menu->AddActionItem(DetailsAddAction1);
    // The settings button and the grid's right-click open the same menu, which now also holds the
    // two line actions.
    btnSetting1->setMenu(menu);

    auto* lineButtons = new QHBoxLayout;
    auto button = [&](QAction* a) {
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        // Not focusable, so clicking these buttons leaves the caret in the grid or field being
        // edited.
        b->setFocusPolicy(Qt::NoFocus);
        lineButtons->addWidget(b);
    };
    button(DetailsAddAction1);
    button(DetailsDeleteAction1);
    lineButtons->addStretch(1);
    button(SaveAction1);
    button(CancelAction1);
    layout->addLayout(lineButtons);

    pnlBottom1 = new QWidget(this);
    auto* bottom = new QHBoxLayout(pnlBottom1);
    bottom->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlBottom1);

    auto* status = new QHBoxLayout;
    auto statusLabel = [&](const QString& caption, const char* name) {
        status->addWidget(new QLabel(caption, this));
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        // Room for a whole date and time.
        l->setMinimumWidth(std::max(120, l->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00 "))));
        status->addWidget(l);
        return l;
    };
    lblBillman1 = statusLabel(QStringLiteral("制单人:"), "lblBillman1");
    lblBillTime1 = statusLabel(QStringLiteral("制单时间:"), "lblBillTime1");
    lblCheckman1 = statusLabel(QStringLiteral("审核人:"), "lblCheckman1");
    lblCheckTime1 = statusLabel(QStringLiteral("审核时间:"), "lblCheckTime1");
    status->addStretch(1);
    layout->addLayout(status);
}

// The static_cast holds because pnlBottom1's layout is the QHBoxLayout made in BuildControls.
QHBoxLayout* TDocumentFrm::BottomLayout() const { return static_cast<QHBoxLayout*>(pnlBottom1->layout()); }

QLabel* TDocumentFrm::AddHeaderField(const QString& caption, QWidget* field, int row, int pair) {
    auto* fields = new QHBoxLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addWidget(field);
    // The field is wrapped in a layout of its own so both overloads fill a grid cell the same way.
    return AddHeaderField(caption, fields, field, row, pair);
}

QLabel* TDocumentFrm::AddHeaderField(const QString& caption, QLayout* fields, QWidget* field, int row, int pair) {
    auto* label = new QLabel(caption, pnlHeader1);
    // Pair p takes columns 2p for the caption and 2p+1 for the field; pair 1, for instance, uses
    // columns 2 and 3. Only field columns stretch.
    m_header->addWidget(label, row, pair * 2, Qt::AlignRight | Qt::AlignVCenter);
    m_header->addLayout(fields, row, pair * 2 + 1);
    m_header->setColumnStretch(pair * 2 + 1, 1);
    // Header fields join change tracking, colouring and the Enter walk in the order they are
    // added.
    AddField(field);
    return label;
}

void TDocumentFrm::AddField(QWidget* field) {
    // Registration order is the Enter walk order and the order FocusFirstField searches.
    m_fields << field;
    field->installEventFilter(this);
    auto changed = [this] { ControlChanged(); };
    if (auto* e = qobject_cast<QDateTimeEdit*>(field)) {
        connect(e, &QDateTimeEdit::dateTimeChanged, this, changed);
    } else if (auto* c = qobject_cast<QComboBox*>(field)) {
        connect(c, &QComboBox::currentIndexChanged, this, changed);
        // An editable list also reports typed text, not only a changed selection.
        if (c->isEditable()) connect(c, &QComboBox::editTextChanged, this, changed);
    } else if (auto* l = qobject_cast<QLineEdit*>(field); l && !l->isReadOnly()) {
        connect(l, &QLineEdit::textChanged, this, changed);
    }
}

bool TDocumentFrm::eventFilter(QObject* watched, QEvent* event) {
    // Enter walks the header and bottom fields in their order, then into the grid's first
    // editable cell.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int at = m_fields.indexOf(qobject_cast<QWidget*>(watched));
        // Only an unmodified Return or Enter on a registered field is handled; Shift+Enter and
        // unregistered widgets pass through.
        if (at >= 0 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            for (int i = at + 1; i < m_fields.size(); ++i) {
                QWidget* next = m_fields[i];
                // The next field must be enabled, visible, focusable and share the parent widget,
                // so the walk stays within the header or within the bottom panel. With header
                // fields A, B (disabled) and a bottom field C, Enter on A skips B and C and falls
                // to the grid.
                if (next->isEnabled() && next->isVisible() && next->focusPolicy() != Qt::NoFocus &&
                    next->parentWidget() == m_fields[at]->parentWidget()) {
                    next->setFocus(Qt::TabFocusReason);
                    return true;
                }
            }
            // Only the header's last field hands on to the grid; from the bottom panel's last
            // field the key goes on to the base filter.
            if (m_fields[at]->parentWidget() == pnlHeader1) {
                DBGrid1->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return TWinFrm::eventFilter(watched, event);
}

void TDocumentFrm::ShowStatus(const QString& billman, const QDateTime& billTime, const QString& checkman,
                              const QDateTime& checkTime) {
    auto time = [](const QDateTime& t) {
        // An invalid time, such as an approval time of a document not yet approved, leaves the
        // label blank.
        return t.isValid() ? FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), t) : QString();
    };
    lblBillman1->setText(billman);
    lblBillTime1->setText(time(billTime));
    lblCheckman1->setText(checkman);
    lblCheckTime1->setText(time(checkTime));
}

void TDocumentFrm::Showing(const std::function<void()>& fn) {
    // A counter rather than a flag, so nested Showing calls work; the catch restores it before
    // rethrowing, or a failing display would leave change tracking off for good.
    ++m_showing;
    try {
        fn();
    } catch (...) {
        --m_showing;
        throw;
    }
    --m_showing;
}

void TDocumentFrm::SetState(int state) {
    m_state = state;
    setWindowTitle(m_docInfo.CaptionFormat.arg(StateWord(state)));
    // Enable table: New and Modified allow Save and Cancel; Browse allows Copy, Drop, Check and
    // Print; Approved allows Copy, UnChk and Print; Closed only New, Prior, Next and Find, which
    // every non-editing state allows. Line add and delete need a state up to Browse.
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
    DetailsAddAction1->setEnabled(state <= Browse);
    DetailsDeleteAction1->setEnabled(state <= Browse);
    // One action on the button at a time, or it would offer both in a drop-down.
    btnCheck1->removeAction(state == Approved ? CheckAction1 : UnChkAction1);
    btnCheck1->setDefaultAction(state == Approved ? UnChkAction1 : CheckAction1);

    // New, Modified and Browse are open; Closed and Approved (both above Browse) get cream fields,
    // disabled panels and a read-only grid.
    const bool open = state <= Browse;
    const QColor colour = open ? palette().color(QPalette::Base) : Cream;
    for (QWidget* w : m_fields) SetBaseColour(w, colour);
    pnlHeader1->setEnabled(open);
    pnlBottom1->setEnabled(open);
    DBGrid1->SetReadOnly(!open);
}

void TDocumentFrm::TakeCurrent() {
    // The record is shown first so that CurrentId and CurrentApproved below see it; an Id of 0 or
    // less yields New.
    Showing([this] { ShowCurrent(); });
    SetState(CurrentId() <= 0 ? New : CurrentApproved() ? Approved : Browse);
    // Showing the lines again closes an open cell editor and with it the keyboard's place.
    if (!focusWidget() || !focusWidget()->isVisible()) DBGrid1->setFocus();
}

void TDocumentFrm::NotFound(int id) {
    MessageBox(QStringLiteral("\r\n对不起,找不到单据(%1),请刷新检查.").arg(id), {}, TMsgIcon::Warning);
}

bool TDocumentFrm::MarkMissingLists(const QList<std::pair<QLabel*, TComboBox*>>& required) {
    QWidget* first = nullptr;
    for (const auto& [label, combo] : required) {
        QPalette p = label->palette();
        // Every label is repainted: for lists at indexes -1, 2 and -1, the first and third
        // captions turn red, the second gets the window's text colour, the first list gets focus
        // and the result is true.
        const bool missing = combo->currentIndex() < 0;
        p.setColor(QPalette::WindowText, missing ? QColor(Qt::red) : palette().color(QPalette::WindowText));
        label->setPalette(p);
        if (missing && !first) first = combo;
    }
    if (first) first->setFocus();
    return first != nullptr;
}

std::optional<int> TDocumentFrm::SelectedId(const TComboBox* combo) {
    const QVariant id = combo->SelectedId();
    // A null item value means no selection; anything else is read with toInt.
    if (id.isNull()) return std::nullopt;
    return id.toInt();
}

void TDocumentFrm::SelectId(TComboBox* combo, const std::optional<int>& id) {
    if (id) combo->SelectById(*id);
    else combo->setCurrentIndex(-1);
}

void TDocumentFrm::ControlChanged() {
    // Only a browsed document becomes "修改"; New stays New, Closed and Approved are untouched, and
    // anything during Showing is ignored.
    if (m_showing == 0 && m_state == Browse) SetState(Modified);
}

void TDocumentFrm::RunAction(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const EAbort&) {
        // A refused right has been shown; the action ends quietly.
    }
}

void TDocumentFrm::FocusFirstField() {
    // Unlike the Enter walk, this search does not check visibility.
    for (QWidget* w : m_fields)
        if (w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// --- lines

void TDocumentFrm::RowChanged(int row) {
    // Row events raised while a record is being shown are neither posts nor user changes.
    if (m_showing > 0) return;
    // The kind's hook runs only once the set is back in Browse, after a row is posted, and never
    // re-enters: lines the kind changes inside LinePosted raise RowChanged again, which the flag
    // skips. The flag is reset before a rethrow.
    if (m_lines->DataSet()->State() == TDataSetState::Browse && !m_inPostHook) {
        m_inPostHook = true;
        try {
            LinePosted(row);
        } catch (...) {
            m_inPostHook = false;
            throw;
        }
        m_inPostHook = false;
    }
    ControlChanged();
}

// ControlChanged itself ignores these during Showing or outside Browse.
void TDocumentFrm::RowsInserted(int, int) { ControlChanged(); }

void TDocumentFrm::RowsRemoved(int, int) { ControlChanged(); }

void TDocumentFrm::LinePosted(int) {}

void TDocumentFrm::AddLine() {
    m_lines->DataSet()->Append();
    // Focus goes to the grid so typing lands in the appended row.
    DBGrid1->setFocus();
}

// --- actions

void TDocumentFrm::NewClick() {
    // A refused right raises EAbort, which RunAction absorbs, so nothing below runs.
    Operator.RequireRight(m_docInfo.CreateRight);
    // Displayed under Showing so clearing the fields marks nothing; only then does the state
    // become New.
    Showing([this] { ShowNewRecord(false); });
    SetState(New);
    FocusFirstField();
}

void TDocumentFrm::CopyClick() {
    Operator.RequireRight(m_docInfo.CreateRight);
    // The copy is shown but not made current, so CurrentId still names the source, and Cancel
    // returns to it.
    Showing([this] { ShowNewRecord(true); });
    SetState(New);
    FocusFirstField();
}

void TDocumentFrm::SaveClick() {
    // Save works only while editing; the Ctrl+S shortcut otherwise does nothing.
    if (m_state != New && m_state != Modified) return;
    // Pending grid edits are committed first, since SaveRecord builds the record from the line
    // set.
    m_lines->PostEdits();
    QString message;
    switch (SaveRecord(message)) {
    case TSaveOutcome::Saved:
        // Show the saved document again: its code, line keys and times, so that a second save
        // updates the same lines.
        TakeCurrent();
        return;
    case TSaveOutcome::Declined:
        return;
    case TSaveOutcome::Invalid:
        MarkRequiredFields();
        MessageBox(message, {}, TMsgIcon::Information);
        return;
    case TSaveOutcome::Failed:
        // A save that failed without saying why may still have a reason in the stored document.
        if (message.isEmpty() && m_state == Modified) message = Diagnosis(false);
        if (!message.isEmpty())
            MessageBox(QStringLiteral("\r\n对不起,保存操作失败,返回的提示如下:\r\n\r\n%1").arg(message), {},
                       TMsgIcon::Error);
        return;
    }
}

bool TDocumentFrm::DateConfirmed(const QDate& date) {
    // Only a date past the workstation's next month costs a look at the server's clock.
    if (!date.isValid() || date <= QDate::currentDate().addMonths(1)) return true;
    // A date past that bound may still pass if the server's clock is ahead; only a date past the
    // server's bound asks the user, and OK returns true.
    if (date <= Database.ServerNow().date().addMonths(1)) return true;
    return MessageBox(QStringLiteral("\r\n单据日期是 %1, 比今天晚了一个多月.\r\n确定要按这个日期保存吗?\t")
                          .arg(date.toString(QStringLiteral("yyyy-MM-dd"))),
                      {}, TMsgIcon::Question, TMsgButtons::OkCancel) == TMsgResult::Ok;
}

void TDocumentFrm::CancelClick() {
    if (MessageBox(QStringLiteral("\r\n确定要取消所做的修改吗?\t\t"), {}, TMsgIcon::Question, TMsgButtons::OkCancel) !=
        TMsgResult::Ok)
        return;
    // A document that had a current record (a modified one, or New or Copy started from a shown
    // document) returns to that record; otherwise the window is emptied and Closed.
    if (m_state == Modified || (m_state == New && CurrentId() > 0)) {
        TakeCurrent();
    } else {
        Showing([this] { ShowEmpty(); });
        SetState(Closed);
    }
}

void TDocumentFrm::DropClick() {
    // Only the preparer, compared by login Id, may delete.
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
        // A failed delete without a message asks Diagnosis; still empty, nothing is shown.
        if (message.isEmpty()) message = Diagnosis(true);
        if (!message.isEmpty()) MessageBox(message, {}, TMsgIcon::Warning);
    }
}

void TDocumentFrm::CheckClick() {
    // A false answer from the kind leaves the state as it was; on true the record is shown again
    // (with approver and time) before the state changes.
    if (!CheckCurrent()) return;
    Showing([this] { ShowCurrent(); });
    SetState(Approved);
}

void TDocumentFrm::UnChkClick() {
    // Uses the same CheckCurrent hook as approval; on true the record is shown again and the state
    // returns to Browse.
    if (!CheckCurrent()) return;
    Showing([this] { ShowCurrent(); });
    SetState(Browse);
}

void TDocumentFrm::PrintClick() { PrintCurrent(); }

TDocumentFinderFrm* TDocumentFrm::FinderWindow() const { return m_finder; }

TDocumentFinderFrm* TDocumentFrm::EnsureFinderWindow() {
    // Made once and reused; m_finder is a QPointer, so if the finder is destroyed it reads null
    // and a new one is made. OnOpen's true result from LoadBill closes the finder.
    if (!m_finder) {
        m_finder = CreateFinder();
        m_finder->OnOpen = [this](int id) { return LoadBill(id); };
    }
    return m_finder;
}

// Modal: the document window waits until the finder closes.
void TDocumentFrm::FindClick() { EnsureFinderWindow()->exec(); }

void TDocumentFrm::PriorClick() {
    int id = 0;
    // The finder's list leads when it exists and has rows (at its first row the same Id returns
    // and reloads); otherwise the kind's neighbour of the current document, and an Id of 0 or less
    // does nothing.
    if (!m_finder || !m_finder->Prior(id)) id = PriorIdOfCurrent();
    if (id > 0) LoadBill(id);
}

void TDocumentFrm::NextClick() {
    int id = 0;
    // Mirror of PriorClick: the finder's next row, else the kind's next neighbour.
    if (!m_finder || !m_finder->Next(id)) id = NextIdOfCurrent();
    if (id > 0) LoadBill(id);
}

void TDocumentFrm::DetailsAddClick() { AddLine(); }

void TDocumentFrm::DetailsDeleteClick() {
    TDataSet* ds = m_lines->DataSet();
    // Deleting from an empty set does nothing; a deletion on a browsed document marks it "修改", as
    // RowsRemoved would too.
    if (ds->IsEmpty()) return;
    ds->Delete();
    if (m_state == Browse) SetState(Modified);
}

void TDocumentFrm::closeEvent(QCloseEvent* event) {
    // SaveAction1 is enabled only in New and Modified, so only unsaved work prompts.
    if (SaveAction1->isEnabled()) {
        const TMsgResult answer = MessageBox(QStringLiteral("\r\n单据已修改,是否保存?\t\t"), {}, TMsgIcon::Question,
                                             TMsgButtons::YesNoCancel);
        if (answer == TMsgResult::Cancel) return event->ignore();
        if (answer == TMsgResult::Yes) {
            RunAction([this] { SaveClick(); });
            // Anything but Browse after the save (refused, invalid, declined or otherwise) keeps
            // the window open; No closes without saving.
            if (m_state != Browse) return event->ignore();
        }
    }
    TWinFrm::closeEvent(event);
}
