#pragma once
// The filter dialog "过滤": step 1 "请选择过滤项目" picks one of the visible text fields
// ("下一步" or a double-click), step 2 "请输入关键字" takes the keyword; Enter or "确定"
// filters the data set to the rows whose field contains it (an empty keyword shows all).

#include "ui/base/TADlgFrm.h"

class QLineEdit;
class QListWidget;
class QStackedWidget;
class TDataSet;
class TField;

class TFltrDlgFrm : public TADlgFrm {
    Q_OBJECT
public:
    explicit TFltrDlgFrm(TDataSet* dataSet, QWidget* parent = nullptr);

    QListWidget* FieldList() const { return m_fields; }
    QLineEdit* KeywordEdit() const { return m_keyword; }
    QPushButton* NextBtn() const { return m_next; }
    // Goes to step 2 when a field is chosen.
    void Next();
    int Step() const;
    // "Name like '%x%'" for the field and keyword; empty for an empty keyword.
    static QString FilterText(const TField* field, const QString& keyword);

    void accept() override;

private:
    TDataSet* m_dataSet;
    QList<TField*> m_choices;
    QStackedWidget* m_pages;
    QListWidget* m_fields;
    QLineEdit* m_keyword;
    QPushButton* m_next;
};
