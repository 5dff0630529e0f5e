#pragma once
// The facade that opens every window of the program: each operation checks the operator's
// right (a refusal shows the rights message and ends with a silent EAbort), creates the window
// anew and shows it. The main window's menu entries and icons find their operation by name;
// an entry whose window does not exist yet has no operation and stays disabled.

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

class Tmall {
public:
    using TOperation = std::function<void(QWidget* owner)>;
    // Opens the document window of one kind on a document (0 or less: the latest one) and
    // returns whether a document was loaded.
    using TBillOpener = std::function<bool(QWidget* owner, int id)>;

    Tmall();
    virtual ~Tmall() = default;
    Tmall(const Tmall&) = delete;
    Tmall& operator=(const Tmall&) = delete;

    // 0 for the plain edition; the foreign-trade facade sets 1 (currency fields in documents).
    int Edition() const { return m_edition; }

    // "公司信息" (right 10000), modal.
    void CompanyInfo(QWidget* owner);
    // "操作员及权限" (right 100001), modal.
    void Operators(QWidget* owner);
    // "更改我的密码" for the operator logged in; true when the password was changed.
    bool ChangeMyPassword(QWidget* owner);
    // The goods category editor (right 14) and the sales district editor, modal.
    void WareCategories(QWidget* owner);
    void Districts(QWidget* owner);

    // The transfer and stock-count windows on a document (0 or less: the latest one); true when
    // one was loaded.
    bool MoveBill(QWidget* owner, int id = 0);
    bool RegulateBill(QWidget* owner, int id = 0);

    // The operation registered under a menu entry's or desktop action's name ("CompanyInfo",
    // "BuyBillAction1"...); empty when that window is not available.
    TOperation Operation(const QString& name) const { return m_operations.value(name); }
    bool Has(const QString& name) const { return m_operations.contains(name); }

    // Opens the source document of a ledger or report line by its kind code: 0 purchase,
    // 1 sale, 4 transfer, 5 stock count, 6 other receivable, 7 other payable, 8 receipt,
    // 9 payment, 10 other income, 11 expense, 12 bank transfer. Codes 2 and 3, unknown codes
    // and kinds whose window is not available open nothing and give false.
    bool ShowBill(int kind, QWidget* owner, int id) const;

protected:
    // The document windows register their open operation here by kind code.
    void RegisterBill(int kind, TBillOpener opener);
    // Later windows register here under the name of their menu entry or desktop action.
    void Register(const QString& name, TOperation operation);

private:
    // The master-data list windows, each after its right.
    void RegisterMasterLists();

protected:
    int m_edition = 0;

private:
    QHash<QString, TOperation> m_operations;
    QHash<int, TBillOpener> m_billOpeners;
};
