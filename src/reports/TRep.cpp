/*
 * Keeps a report's variables, data sets and template, and moves templates between the report
 * table, files and the renderer. Load reads a row into the template and remembers its identifier.
 * SaveTemplate writes to that identifier, and RenameTemplate also updates the loaded title when
 * its id matches. Prepare builds a Scope over the current data sets and variables and hands it,
 * with the template, to RenderReport. The preview and designer windows come through one
 * process-wide pointer set by SetReportWindows, which may stay null.
 */
#include "TRep.h"

#include "TReportRenderer.h"
#include "core/Rights.h"
#include "core/Errors.h"
#include "core/TDatabase.h"
#include "core/TOperator.h"
#include "core/TSetBase.h"
#include "core/TransactionGuard.h"

#include <QFile>

namespace {
IReportWindows* g_windows = nullptr;
}

void SetReportWindows(IReportWindows* windows) { g_windows = windows; }
IReportWindows* ReportWindows() { return g_windows; }

// The scope the renderer reads: the report's data sets, variables and Show1 table.
class TRep::Scope : public TReportScope {
public:
    explicit Scope(const TRep& rep) : m_rep(rep) {
        // Copies every binding when the scope is built, so data sets added to the report
        // afterwards are not seen by this scope.
        for (const auto& [name, ds] : rep.m_dataSets) DataSets.insert(name, ds);
    }
    std::optional<QString> Variable(const QString& name) const override { return m_rep.VariableValue(name); }
    int Show1(const QString& fieldName, int l1) const override {
        // The key is the field name with the number appended: field "Qty" and 2 look up "Qty2". A
        // key with no entry yields 1.
        return m_rep.Show1Table.value(fieldName + QString::number(l1), 1);
    }

private:
    const TRep& m_rep;
};

TRep::TRep() = default;
TRep::~TRep() = default;

void TRep::AddVariable(const QString& name, const QString& value) {
    if (name.isEmpty()) return;
    // An empty value is stored as one space so the variable still prints. Duplicate names are
    // kept, and VariableValue returns the first one added, matching names without regard to case.
    m_variables.append({name, value.isEmpty() ? QStringLiteral(" ") : value});
}

std::optional<QString> TRep::VariableValue(const QString& name) const {
    for (const auto& [n, v] : m_variables)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

void TRep::AddDataSet(const QString& name, TDataSet* dataSet) { m_dataSets.append({name, dataSet}); }
void TRep::AddDataSet(const QString& name, const TSetBase& set) { AddDataSet(name, set.DataSet()); }

void TRep::AddDataSets(const QList<TDataSet*>& dataSets) {
    // The list position becomes the name: three sets bind as d0, d1 and d2, after any sets already
    // bound.
    for (int i = 0; i < dataSets.size(); ++i) AddDataSet(QStringLiteral("d%1").arg(i), dataSets[i]);
}


void TRep::Load(int id) {
    // Clearing first means an unknown id or an empty Fr3File leaves an empty template rather than
    // the previous one; the id is remembered either way.
    m_template.Clear();
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select * from report where Id=:Id"), {DBParam("Id", id)});
    if (q.next()) {
        const QByteArray bytes = q.value(QStringLiteral("Fr3File")).toByteArray();
        if (!bytes.isEmpty()) m_template = TReportTemplate::FromXml(bytes);
        // The row's title is the template's one name: the list, the preview and the PDF show it.
        const QString title = q.value(QStringLiteral("Title")).toString();
        if (!title.isEmpty()) m_template.Title = title;
    }
    m_templateId = id;
}

// Changing templates needs the design right, whichever window asks.

int TRep::NewTemplate(const QString& title, int groupId) {
    Operator.RequireRight(Right::PrintDesign);
    // Another workstation may take the same number between reading and inserting: try again
    // with the next one.
    for (int attempt = 0;; ++attempt) {
        QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id from report order by Id desc") + Database.Dialect().Limit(1));
        // The highest Id over all groups plus one: no rows give 1, and a top Id of 7 gives 8.
        const int id = (q.next() ? q.value(0).toInt() : 0) + 1;
        try {
            Database.Execute(QStringLiteral("insert into report(Id,GrpId,Title)values(:Id,:GroupId,:Title)"),
                             {DBParam("Id", id), DBParam("GroupId", groupId), DBParam("Title", title)});
            return id;
        } catch (const EDatabaseError&) {
            QSqlQuery taken = Database.OpenQuery(QStringLiteral("select 1 from report where Id=:Id"), {DBParam("Id", id)});
            // Retries only when the Id now exists, fewer than five attempts have failed and no
            // transaction is open; any other failure is rethrown.
            if (attempt >= 4 || !taken.next() || Database.InTransaction()) throw;
        }
    }
}

void TRep::DeleteTemplate(int id) {
    Operator.RequireRight(Right::PrintDesign);
    Database.Execute(QStringLiteral("delete from report where Id=:Id"), {DBParam("Id", id)});
}

void TRep::RenameTemplate(int id, const QString& title) {
    Operator.RequireRight(Right::PrintDesign);
    Database.Execute(QStringLiteral("update report set Title=:Title where Id=:Id"),
                     {DBParam("Title", title), DBParam("Id", id)});
    // Keeps the loaded template's title in step when the renamed row is the one loaded.
    if (id == m_templateId) m_template.Title = title;
}

void TRep::SaveTemplate() {
    Operator.RequireRight(Right::PrintDesign);
    const TxDBParameters blob{{QStringLiteral("Fr3File"), m_template.ToXml()}};
    // The existence check and the write share one transaction, committed only after the write
    // returns.
    TransactionGuard tx(Database);
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select 1 from report where Id=:Id"), {DBParam("Id", m_templateId)});
    // The title set in the designer renames the template in the list as well.
    const bool titled = !m_template.Title.isEmpty();
    TDBParameters params{DBParam("Id", m_templateId)};
    // Without a title, an update leaves the row's Title as it was and an insert leaves it unset.
    if (titled) params << DBParam("Title", m_template.Title);
    if (q.next())
        Database.Execute(titled ? QStringLiteral("update report set Fr3File=:Fr3File,Title=:Title where Id=:Id")
                                : QStringLiteral("update report set Fr3File=:Fr3File where Id=:Id"),
                         params, blob);
    else
        Database.Execute(titled ? QStringLiteral("insert into report (Fr3File,Id,Title)values(:Fr3File,:Id,:Title)")
                                : QStringLiteral("insert into report (Fr3File,Id)values(:Fr3File,:Id)"),
                         params, blob);
    tx.commit();
}

void TRep::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("无法打开文件 %1").arg(fileName));
    // A file opened into a template takes the template's place but not its name.
    const QString title = m_template.Title;
    m_template = TReportTemplate::FromXml(file.readAll());
    if (!title.isEmpty()) m_template.Title = title;
}

void TRep::SaveToFile(const QString& fileName) const {
    QFile file(fileName);
    const QByteArray xml = m_template.ToXml();
    // Failing to open and a short write are both reported as the same failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(xml) != xml.size())
        throw Exception(QStringLiteral("无法写入文件 %1").arg(fileName));
}

void TRep::Preview(int id) {
    Load(id);
    // With no windows installed, only the template is loaded.
    if (g_windows) g_windows->Preview(*this);
}

void TRep::Design(int id) {
    // The right is checked before loading, so a refusal leaves the current template and id
    // untouched.
    Operator.RequireRight(Right::PrintDesign);
    Load(id);
    if (g_windows) g_windows->Design(*this);
}

TPreparedReport TRep::Prepare() {
    Scope scope(*this);
    // Each call builds a fresh scope, so it includes variables and data sets added since the last
    // call.
    return RenderReport(m_template, scope);
}
