#pragma once
// The condition panel of the purchase and sales report and summary windows: period, partner
// (with its picker), warehouse, employee, type, goods category and goods item (with their
// pickers) and, in the report windows, goods code, look-up code, name, note and for sales the
// district. It writes what is filled into a purchase or sale condition record.

#include <QWidget>

class QGridLayout;
class QToolButton;
class TComboBox;
class TDocumentCondition;
class TqyDateTimePicker;
class TqyEdit;

class TTradeConditionsFra : public QWidget {
    Q_OBJECT
public:
    enum class TLayout { Report, Summary };
    TTradeConditionsFra(bool sale, TLayout layout, QWidget* parent);

    // Dates today and unticked, lists reloaded without selection, every edit emptied.
    void Reset();
    // Clears the record and sets the filled conditions (and their names) into it.
    void WriteTo(TDocumentCondition& condition) const;

    TqyDateTimePicker *dtpBegin1, *dtpEnd1;
    TComboBox *lkpPartner1, *lkpHouse1, *lkpPerson1, *lkpType1;
    TqyEdit *edtCata1, *edtWare1, *edtWareCode1 = nullptr, *edtLookId1 = nullptr, *edtWareName1 = nullptr,
                                  *edtNote1 = nullptr, *edtDist1 = nullptr;
    QToolButton *btnPartner1, *btnCata1, *btnWare1, *btnDist1 = nullptr;

    // The chosen goods item, category code and district code.
    int WareId = 0;
    QString CataCode, DistCode;
    // Shows a chosen goods item as "code,name,specification".
    void SetWare(int id, const QString& code, const QString& name, const QString& partNo);

private:
    QWidget* WithButton(QWidget* field, QToolButton*& button, const char* name);
    void PickCategory();
    void PickDistrict();
    void PickWare();

    bool m_sale;
    QGridLayout* m_grid;
};
