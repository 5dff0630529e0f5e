/*
 * Builds a three-tab options dialog, fills it from TOptionSettings::Load, and reads it back
 * through Settings(). The pick-list texts live in the shared PickListSet. The editor shows one
 * list at a time (m_shownList) and writes edits back into the set when the selected list changes,
 * when the editor loses focus, and before saving. Save writes the settings and every pick list
 * inside one transaction. Execute reopens the dialog on a failed save and refreshes PickListSet
 * when the dialog is cancelled.
 */
#include "ui/tools/TOptionSettingFrm.h"

#include "ui/base/TComboBox.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/Rights.h"
#include "core/TOperator.h"
#include "core/TPickListSet.h"
#include "core/TransactionGuard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QAbstractButton>
#include <algorithm>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Number of pick lists. It matches the six names that Fill adds to lstPickLists.
constexpr int PickListCount = 6;

// Button ids are the positions in texts, and those ids are the values stored in the settings.
QButtonGroup* RadioGroup(QWidget* parent, QVBoxLayout* column, const QStringList& texts) {
    auto* group = new QButtonGroup(parent);
    for (int i = 0; i < texts.size(); ++i) {
        auto* button = new QRadioButton(texts[i], parent);
        group->addButton(button, i);
        column->addWidget(button);
    }
    return group;
}

// An id with no button leaves the group unchecked, and Settings() then reads it back as 0.
void Check(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id)) button->setChecked(true);
}

// A selected id that does not convert to an integer gives 0.
int SelectedHouse(const TComboBox* combo) { return combo->SelectedId().toInt(); }
} // namespace

// The order matters. The pages must exist before anything is filled. The warehouses are loaded
// before Fill so that SelectById can find the stored ids. Fill fills lstPickLists with its signals
// blocked, and setCurrentRow(0) then shows list 0 with nothing to keep, because m_shownList is -1.
TOptionSettingFrm::TOptionSettingFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("OptionSettingFrm"));
    setWindowTitle(QStringLiteral("选项"));
    auto* column = new QVBoxLayout(ClientArea());
    column->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->addTab(CommonPage(), QStringLiteral("常见选项"));
    PageControl1->addTab(PricePage(), QStringLiteral("价格选项"));
    PageControl1->addTab(PickListPage(), QStringLiteral("下拉选项"));
    column->addWidget(PageControl1);

    // Fewer rows than lists would leave a list without a place to be kept.
    PickListSet.SetCount(PickListCount);
    lkpBuyHouse->LoadHouses();
    lkpSaleHouse->LoadHouses();
    Fill(TOptionSettings::Load());
    lstPickLists->setCurrentRow(0);
    PageControl1->setCurrentIndex(0);
}

QWidget* TOptionSettingFrm::CommonPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // Each spin box ranges from 0 to max: 0 to 8 for decimal places and 0 to 100 for tax rates.
    auto spin = [page](int max, const char* name) {
        auto* s = new QSpinBox(page);
        s->setRange(0, max);
        s->setObjectName(QLatin1String(name));
        return s;
    };
    // A group of two labelled number edits.
    auto pair = [page](const QString& title, const QString& first, QSpinBox* a, const QString& second, QSpinBox* b) {
        auto* group = new QGroupBox(title, page);
        auto* form = new QFormLayout(group);
        form->addRow(first, a);
        form->addRow(second, b);
        return group;
    };
    edtQtyDecimals = spin(8, "edtQtyDecimals");
    edtPriceDecimals = spin(8, "edtPriceDecimals");
    grid->addWidget(pair(QStringLiteral("小数位设置"), QStringLiteral("数量"), edtQtyDecimals, QStringLiteral("单价"),
                         edtPriceDecimals),
                    0, 0);

    auto* captions = new QGroupBox(QStringLiteral("货品标签"), page);
    auto* captionsForm = new QFormLayout(captions);
    captionsForm->addRow(new QLabel(QStringLiteral("您可以重新指定以下标签的名称："), captions));
    // Each caption edit accepts at most 20 characters.
    auto edit = [captions, captionsForm](const QString& label, const char* name) {
        auto* e = new QLineEdit(captions);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(20);
        captionsForm->addRow(label, e);
        return e;
    };
    edtNameCaption = edit(QStringLiteral("品名"), "edtNameCaption");
    edtSpecCaption = edit(QStringLiteral("规格"), "edtSpecCaption");
    edtBrandCaption = edit(QStringLiteral("品牌"), "edtBrandCaption");
    edtPackageCaption = edit(QStringLiteral("封装"), "edtPackageCaption");
    grid->addWidget(captions, 0, 1, 2, 1);

    auto* negative = new QGroupBox(QStringLiteral("负库存控制"), page);
    auto* negativeColumn = new QVBoxLayout(negative);
    rgNegativeStock = RadioGroup(negative, negativeColumn,
                                 {QStringLiteral("不关心"), QStringLiteral("当出现负库存后提醒"),
                                  QStringLiteral("不允许负库存")});
    grid->addWidget(negative, 1, 0);

    edtBuyTaxRate = spin(100, "edtBuyTaxRate");
    edtSaleTaxRate = spin(100, "edtSaleTaxRate");
    grid->addWidget(pair(QStringLiteral("默认税率"), QStringLiteral("采购单(%)"), edtBuyTaxRate,
                         QStringLiteral("销货单(%)"), edtSaleTaxRate),
                    2, 0);

    auto* houses = new QGroupBox(page);
    auto* housesForm = new QFormLayout(houses);
    lkpBuyHouse = new TComboBox(houses);
    lkpBuyHouse->setObjectName(QStringLiteral("lkpBuyHouse"));
    lkpSaleHouse = new TComboBox(houses);
    lkpSaleHouse->setObjectName(QStringLiteral("lkpSaleHouse"));
    housesForm->addRow(QStringLiteral("采购默认仓库"), lkpBuyHouse);
    housesForm->addRow(QStringLiteral("销售默认仓库"), lkpSaleHouse);
    grid->addWidget(houses, 2, 1);

    chkDuplicateLines = new QCheckBox(QStringLiteral("允许同一张单据有重复的货物记录"), page);
    chkDuplicateLines->setObjectName(QStringLiteral("chkDuplicateLines"));
    grid->addWidget(chkDuplicateLines, 3, 0, 1, 2);
    auto* note = new QLabel(QStringLiteral("注意：需要重新启动后才能生效。"), page);
    note->setStyleSheet(QStringLiteral("color: #b00000;"));
    grid->addWidget(note, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* TOptionSettingFrm::PricePage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("在录入单据时，当选入一个货品后，对单价的选项："), page));
    auto* buy = new QGroupBox(QStringLiteral("采购单"), page);
    auto* buyColumn = new QVBoxLayout(buy);
    rgBuyPrice = RadioGroup(buy, buyColumn,
                            {QStringLiteral("不自动填写"), QStringLiteral("默认货品资料中的入库参考价(适用于固定进价的用户)"),
                             QStringLiteral("默认供应商的最后一次成交单价(适用于供应商价格相对稳定的用户)")});
    column->addWidget(buy);
    auto* sale = new QGroupBox(QStringLiteral("销货单"), page);
    auto* saleColumn = new QVBoxLayout(sale);
    rgSalePrice = RadioGroup(sale, saleColumn,
                             {QStringLiteral("不自动填写"), QStringLiteral("默认货品资料中的出库参考价(适用于固定售价的用户)"),
                              QStringLiteral("默认客户的最后一次成交单价(适用于客户售价相对稳定的用户)")});
    column->addWidget(sale);
    column->addStretch(1);
    return page;
}

QWidget* TOptionSettingFrm::PickListPage() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("一行一个，请勿空行。"), page));
    auto* row = new QHBoxLayout;
    lstPickLists = new QListWidget(page);
    lstPickLists->setObjectName(QStringLiteral("lstPickLists"));
    lstPickLists->setMaximumWidth(160);
    memPickList = new QPlainTextEdit(page);
    memPickList->setObjectName(QStringLiteral("memPickList"));
    // The event filter lets the pick-list text be kept as soon as the editor loses focus.
    memPickList->installEventFilter(this);
    row->addWidget(lstPickLists);
    row->addWidget(memPickList, 1);
    column->addLayout(row, 1);
    // The order is required. KeepPickListText stores the editor text under m_shownList, the list
    // being left, and only then does ShowPickList move m_shownList to the new list. In the reverse
    // order, the old text would be stored under the new list.
    connect(lstPickLists, &QListWidget::currentRowChanged, this, [this](int position) {
        KeepPickListText();
        ShowPickList(position);
    });
    return page;
}

// The names of list entries 3 to 6 are the captions as they were when filling, not later edits in
// the caption fields.
void TOptionSettingFrm::Fill(const TOptionSettings& s) {
    edtQtyDecimals->setValue(s.QtyDecimals);
    edtPriceDecimals->setValue(s.PriceDecimals);
    edtNameCaption->setText(s.NameCaption);
    edtSpecCaption->setText(s.SpecCaption);
    edtBrandCaption->setText(s.BrandCaption);
    edtPackageCaption->setText(s.PackageCaption);
    Check(rgNegativeStock, s.NegativeStockControl);
    edtBuyTaxRate->setValue(s.BuyTaxRate);
    edtSaleTaxRate->setValue(s.SaleTaxRate);
    chkDuplicateLines->setChecked(s.AllowDuplicateLines);
    lkpBuyHouse->SelectById(s.BuyHouseId);
    lkpSaleHouse->SelectById(s.SaleHouseId);
    Check(rgBuyPrice, s.BuyPriceOption);
    Check(rgSalePrice, s.SalePriceOption);

    // Signals are blocked so that clearing and refilling do not run the keep-and-show handler
    // against a stale m_shownList. The earlier blocking state is restored afterwards.
    const bool keep = lstPickLists->blockSignals(true);
    lstPickLists->clear();
    lstPickLists->addItems({QStringLiteral("常用计量单位"), QStringLiteral("特殊字符"), s.NameCaption, s.SpecCaption,
                            s.BrandCaption, s.PackageCaption});
    lstPickLists->blockSignals(keep);
    // With no list marked as shown, the next selection does not write the editor text into any
    // list.
    m_shownList = -1;
}

TOptionSettings TOptionSettingFrm::Settings() const {
    // Any radio group with nothing checked reads back as 0.
    return {
        .QtyDecimals = edtQtyDecimals->value(),
        .PriceDecimals = edtPriceDecimals->value(),
        .NameCaption = edtNameCaption->text(),
        .SpecCaption = edtSpecCaption->text(),
        .BrandCaption = edtBrandCaption->text(),
        .PackageCaption = edtPackageCaption->text(),
        .NegativeStockControl = std::max(rgNegativeStock->checkedId(), 0),
        .BuyTaxRate = edtBuyTaxRate->value(),
        .SaleTaxRate = edtSaleTaxRate->value(),
        .BuyPriceOption = std::max(rgBuyPrice->checkedId(), 0),
        .SalePriceOption = std::max(rgSalePrice->checkedId(), 0),
        .AllowDuplicateLines = chkDuplicateLines->isChecked(),
        .BuyHouseId = SelectedHouse(lkpBuyHouse),
        .SaleHouseId = SelectedHouse(lkpSaleHouse),
    };
}

void TOptionSettingFrm::ShowPickList(int position) {
    m_shownList = position;
    // A negative position, such as no current row, empties the editor.
    memPickList->setPlainText(position >= 0 ? PickListSet.GetList(position) : QString());
}

void TOptionSettingFrm::KeepPickListText() {
    if (m_shownList < 0) return;
    const QString text = memPickList->toPlainText();
    // The set is written only when the text actually differs from the stored list.
    if (text != PickListSet.GetList(m_shownList)) PickListSet.SetList(m_shownList, text, false);
}

bool TOptionSettingFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memPickList && event->type() == QEvent::FocusOut) KeepPickListText();
    // Only the editor's focus loss is acted on, and every event still goes on to the base filter.
    return TADlgFrm::eventFilter(watched, event);
}

void TOptionSettingFrm::Save() {
    // Runs first so that text still being edited is part of what SaveAll writes.
    KeepPickListText();
    TransactionGuard tx(Database);
    Settings().Save();
    PickListSet.SaveAll();
    // commit is reached only after both writes succeed. An exception from either one skips it.
    tx.commit();
}

bool TOptionSettingFrm::Execute(QWidget* parent) {
    Operator.RequireRight(Right::Options);
    TOptionSettingFrm dialog(parent);
    // A failed save shows its message and reopens the dialog with the edits intact.
    while (dialog.exec() == QDialog::Accepted) {
        try {
            dialog.Save();
            return true;
        } catch (const Exception& e) {
            ShowInfo(e.Message());
        }
    }
    // Lists edited and then cancelled must not linger in the shared copy.
    PickListSet.Refresh();
    return false;
}
