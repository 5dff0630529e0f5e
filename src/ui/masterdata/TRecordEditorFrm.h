#pragma once
// The base of the master-data editors: a form of labelled fields above "确定" and "取消".
// "确定" runs Confirm(); the window closes only when Confirm() returns true (the record was
// taken by the save callback). A silent abort (a field that does not convert, a refused
// right) keeps the window open.

#include "ui/base/TADlgFrm.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class TqyEdit;
class TqyMemo;

class TRecordEditorFrm : public TADlgFrm {
    Q_OBJECT
public:
    void accept() override;

    // "新建" for a record not yet in the database (Id 0 or less), else the given caption.
    static QString CaptionFor(int id, const QString& existing);

protected:
    explicit TRecordEditorFrm(QWidget* parent);

    // Adds a row "label" [field] to the form.
    TqyEdit* AddEdit(const QString& label, const QString& name);
    TqyMemo* AddMemo(const QString& label, const QString& name);
    void AddRow(const QString& label, QWidget* field);
    QLabel* LabelOf(QWidget* field) const;

    // Validates, builds the record and calls the save callback; true when it was saved.
    virtual bool Confirm() = 0;

    // True when the text is not empty; otherwise runs `message`, focuses the field and gives
    // false. Blanks count as text.
    static bool Filled(QLineEdit* field, const std::function<void()>& message);

private:
    QFormLayout* m_form;
};

// "\r\n名称不能为空\t" in an information box: the message of most editors for an empty name.
void ShowNameRequired();
