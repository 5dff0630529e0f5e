// The importers of the goods, supplier, customer and employee lists.

#include "TImporter.h"

#include "core/TField.h"
#include "core/ValueBounds.h"
#include "data/PinyinInitials.h"
#include "data/TClientSet.h"
#include "data/TEmployeeSet.h"
#include "data/TWareSet.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// A tree table (categories or districts) looked up by code, then by name.
class TreeLookup {
public:
    // Reads every row of the table. Among duplicate codes the last one read wins, because insert
    // replaces the entry; among duplicate names the first one read is kept.
    explicit TreeLookup(const QString& table) {
        QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id, Code, Name from %1").arg(table));
        while (q.next()) {
            const Node node{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
            m_byCode.insert(node.code, node);
            if (!m_byName.contains(node.name)) m_byName.insert(node.name, node);
        }
    }
    struct Node {
        int id;
        QString code;
        QString name;
    };
    // A code match takes precedence. If one node's name equals another's code, the text resolves
    // to the node with that code. The pointer refers into the hash and is null when nothing
    // matches.
    const Node* Find(const QString& text) const {
        auto it = m_byCode.constFind(text);
        if (it != m_byCode.constEnd()) return &*it;
        it = m_byName.constFind(text);
        return it != m_byName.constEnd() ? &*it : nullptr;
    }

private:
    QHash<QString, Node> m_byCode;
    QHash<QString, Node> m_byName;
};

// Binds an importer to a record set of type S, which the constructor creates and hands to
// TImporter.
template <class S> class TSetImporter : public TImporter {
public:
    TSetImporter(QString exampleName, int key)
        : TImporter(std::make_unique<S>(), std::move(exampleName), key) {}

protected:
    // The cast is valid because the constructor always passes a new S to TImporter.
    S& Rows() const { return static_cast<S&>(Set()); }
    bool SaveRow() override {
        auto record = Rows().AsData();
        // Clearing Id makes each saved row a new record, even if the sheet carries an id.
        record.Id = 0; // every row is a new record with the next key
        // An empty look-up code is made from the name, as the editors make it.
        if constexpr (requires { record.LookId; })
            if (record.LookId.trimmed().isEmpty()) record.LookId = PinyinInitials(record.Name);
        return Rows().Save(record);
    }
};

// The list index is the value stored in CostId, so the order of the entries defines the stored
// codes.
const QStringList CostMethods = {QStringLiteral("加权平均法"), QStringLiteral("移动加权平均法"),
                                 QStringLiteral("先进先出法"), QStringLiteral("后进先出法")};

class TWareImporter : public TSetImporter<TWareSet> {
public:
    TWareImporter()
        : TSetImporter(QStringLiteral("ware.xlsx"), 114), m_categories(QStringLiteral("wareclass")) {
        for (const char* name : {"LookId", "Code"})
            AddTarget(QString::fromLatin1(name));
        AddTarget(QStringLiteral("Name"), true);
        for (const char* name : {"PartNo", "Brand", "Package", "Barcode", "Unit", "InPrice", "OutPrice",
                                 "MinQty", "MaxQty", "Note"})
            AddTarget(QString::fromLatin1(name));
        // The category column is handled by PutValue, which resolves it through m_categories.
        AddTarget(QStringLiteral("ClassId"), false, QStringLiteral("类别"));
        AddTarget(QStringLiteral("CostId"), false, QStringLiteral("成本核算法"));
    }

    // Category cells are resolved by code or name into three fields, cost methods by index or name
    // into two, and every other target goes to the base class.
    void PutValue(const TImportField& target, const QVariant& value) override {
        TWareSet& s = Rows();
        const QString text = CellText(value).trimmed();
        if (target.Field == s.ClassIdFld) {
            // All three category fields are cleared first, so a blank or unknown cell leaves no
            // category behind.
            s.ClassIdFld->Clear();
            s.CataCodeFld->Clear();
            s.CataNameFld->Clear();
            if (text.isEmpty()) return;
            const TreeLookup::Node* node = m_categories.Find(text);
            // An unknown category is reported through Note, with the text cut to 40 characters,
            // and the fields stay cleared.
            if (!node) return Note(QStringLiteral("类别\"%1\"不存在").arg(text.left(40)));
            s.ClassIdFld->SetValue(node->id);
            s.CataCodeFld->SetValue(node->code);
            s.CataNameFld->SetValue(node->name);
        } else if (target.Field == s.CostIdFld) {
            if (text.isEmpty()) return;
            bool isNumber = false;
            // Numeric text is taken as the index: "2" gives 先进先出法, while "5" or "-1" fall outside
            // the list and produce a note. Otherwise the name is looked up, so "加权平均法" gives 0.
            int method = text.toInt(&isNumber);
            if (!isNumber) method = CostMethods.indexOf(text);
            if (method < 0 || method >= CostMethods.size())
                return Note(QStringLiteral("成本核算法\"%1\"不存在").arg(text.left(40)));
            s.CostIdFld->SetValue(method);
            s.CostNameFld->SetValue(CostMethods[method]);
        } else {
            TImporter::PutValue(target, value);
        }
    }

protected:
    // Each row starts with method 0, so a blank cost cell keeps the first method.
    void InitRow() override {
        Rows().CostIdFld->SetValue(0);
        Rows().CostNameFld->SetValue(CostMethods[0]);
    }
    // As the editor: a code no other row and no stored goods item has; besides, prices that no
    // document could use and a stock floor above the ceiling.
    void CheckRow(int row, QList<TImportProblem>& problems) override {
        TWareSet& s = Rows();
        // Rows are numbered from 1. Row 1 resets the codes seen so far and reloads the stored
        // ones, so each pass over the sheet starts fresh.
        if (row == 1) {
            m_codes.clear();
            LoadStoredCodes();
        }
        // A null price is skipped; a set price must pass TValueBounds::Price. The reported message
        // drops its first two characters.
        for (TField* price : {s.InPriceFld, s.OutPriceFld}) {
            if (price->IsNull()) continue;
            TValueBounds bounds;
            bounds.Price(price->AsFloat(), price->DisplayLabel);
            if (!bounds.Holds()) problems.append({row, bounds.Message().mid(2)});
        }
        // The limits are compared only when both are set, e.g. a floor of 20 with a ceiling of 10
        // is reported.
        if (!s.MinQtyFld->IsNull() && !s.MaxQtyFld->IsNull() && s.MinQtyFld->AsFloat() > s.MaxQtyFld->AsFloat())
            problems.append({row, QStringLiteral("库存下限%1高于库存上限%2")
                                      .arg(s.MinQtyFld->AsFloat())
                                      .arg(s.MaxQtyFld->AsFloat())});
        const QString code = s.CodeFld->AsString().trimmed();
        // Blank codes are checked neither against stored items nor for duplicates.
        if (code.isEmpty()) return;
        if (const auto stored = m_storedCodes.constFind(code); stored != m_storedCodes.constEnd())
            problems.append({row, QStringLiteral("货号\"%1\"已由货品\"%2\"使用").arg(code, *stored)});
        // Only the first row with a code is recorded. If A1 occurs in rows 3 and 7, row 7 is
        // reported as repeating row 3.
        if (m_codes.contains(code))
            problems.append(
                {row, QStringLiteral("货号\"%1\"与第%2行重复").arg(code).arg(m_codes.value(code))});
        else
            m_codes.insert(code, row);
    }

private:
    // Every stored code with its item's name, in one statement.
    void LoadStoredCodes() {
        m_storedCodes.clear();
        // Empty codes are left out. Keys are trimmed to match the trimmed code of the row.
        QSqlQuery q = Rows().Connection().OpenQuery(QStringLiteral("select Code, Name from ware where Code<>''"));
        while (q.next()) {
            const QString name = q.value(1).toString();
            // An item without a name is reported by its code instead.
            m_storedCodes.insert(q.value(0).toString().trimmed(), name.isEmpty() ? q.value(0).toString() : name);
        }
    }

    TreeLookup m_categories;
    QHash<QString, int> m_codes;
    QHash<QString, QString> m_storedCodes;
};

class TSupplierImporter : public TSetImporter<TSupplierSet> {
public:
    // Suppliers and customers share one target list through AddPartnerTargets.
    TSupplierImporter() : TSetImporter(QStringLiteral("supplier.xlsx"), 116) { AddPartnerTargets(*this); }

    // A template, so that TClientImporter can pass itself. It compiles because both importers
    // expose AddTarget through their public using declarations.
    template <class I> static void AddPartnerTargets(I& importer) {
        importer.AddTarget(QStringLiteral("Name"), true);
        for (const char* name : {"LookId", "TaxId", "LawMan", "Bank", "BankId", "Linkman", "Tel", "Fax",
                                 "Addr", "Zip", "Url", "Email", "Note"})
            importer.AddTarget(QString::fromLatin1(name));
    }
    using TImporter::AddTarget;
};

class TClientImporter : public TSetImporter<TClientSet> {
public:
    TClientImporter()
        : TSetImporter(QStringLiteral("client.xlsx"), 115), m_districts(QStringLiteral("districts")) {
        TSupplierImporter::AddPartnerTargets(*this);
        AddTarget(QStringLiteral("DistCode"), false, QStringLiteral("区域"));
    }
    using TImporter::AddTarget;

    // An imported district (its code or name) becomes the customer's district, so that the
    // save, which keeps the district by id, stores it.
    void PutValue(const TImportField& target, const QVariant& value) override {
        TClientSet& s = Rows();
        // Every target other than the district falls back to the base conversion.
        if (target.Field != s.DistCodeFld) return TImporter::PutValue(target, value);
        // All four district fields are cleared first, so a blank or unknown cell leaves no
        // district from a previous row.
        for (TField* f : {s.DistrictIdFld, s.DistIdFld, s.DistCodeFld, s.DistNameFld})
            f->Clear();
        const QString text = CellText(value).trimmed();
        if (text.isEmpty()) return;
        const TreeLookup::Node* node = m_districts.Find(text);
        if (!node) return Note(QStringLiteral("区域\"%1\"不存在").arg(text.left(40)));
        // DistrictIdFld and DistIdFld both receive the same id.
        s.DistrictIdFld->SetValue(node->id);
        s.DistIdFld->SetValue(node->id);
        s.DistCodeFld->SetValue(node->code);
        s.DistNameFld->SetValue(node->name);
    }

private:
    TreeLookup m_districts;
};

class TEmployeeImporter : public TSetImporter<TEmployeeSet> {
public:
    TEmployeeImporter() : TSetImporter(QStringLiteral("employee.xlsx"), 99) {
        AddTarget(QStringLiteral("Name"), true);
        for (const char* name : {"Tel", "Sex", "Addr", "Note"})
            AddTarget(QString::fromLatin1(name));
    }
};

} // namespace

// Each factory returns a new importer, which reads its tree table, if any, when constructed.
std::unique_ptr<TImporter> TImporter::ForWares() {
    return std::make_unique<TWareImporter>();
}
std::unique_ptr<TImporter> TImporter::ForSuppliers() {
    return std::make_unique<TSupplierImporter>();
}
std::unique_ptr<TImporter> TImporter::ForClients() {
    return std::make_unique<TClientImporter>();
}
std::unique_ptr<TImporter> TImporter::ForEmployees() {
    return std::make_unique<TEmployeeImporter>();
}
