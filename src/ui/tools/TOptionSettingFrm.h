#pragma once
// "选项": the settings of the key-value store and the pick lists, on three pages. OK writes
// them all (see TOptionSettings::Save and TPickListSet::SaveAll); Cancel writes nothing.

#include "ui/base/TADlgFrm.h"

#include "core/TOptionSettings.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QCheckBox;
class QTabWidget;
class TComboBox;

class TOptionSettingFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TOptionSettingFrm(QWidget* parent = nullptr);

    void Fill(const TOptionSettings& settings);
    TOptionSettings Settings() const;
    // Writes the settings and the pick lists; throws EDatabaseError.
    void Save();

    // Right 8, then the dialog; a failed save shows its message and the dialog stays open.
    static bool Execute(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QSpinBox* edtQtyDecimals;
    QSpinBox* edtPriceDecimals;
    QLineEdit* edtNameCaption;
    QLineEdit* edtSpecCaption;
    QLineEdit* edtBrandCaption;
    QLineEdit* edtPackageCaption;
    QButtonGroup* rgNegativeStock;
    QSpinBox* edtBuyTaxRate;
    QSpinBox* edtSaleTaxRate;
    QCheckBox* chkDuplicateLines;
    TComboBox* lkpBuyHouse;
    TComboBox* lkpSaleHouse;
    QButtonGroup* rgBuyPrice;
    QButtonGroup* rgSalePrice;
    QListWidget* lstPickLists;
    QPlainTextEdit* memPickList;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CommonPage();
    QWidget* PricePage();
    QWidget* PickListPage();
    void ShowPickList(int position);
    void KeepPickListText();

    int m_shownList = -1;
};
