#pragma once
// The report object a printing window fills with its data sets and variables and hands to the
// report window: it loads templates from the report table, prints them and keeps them.

#include "TPreparedReport.h"
#include "TReportScope.h"
#include "TReportTemplate.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class TDataSet;
class TSetBase;
class TRep;

// The preview and designer windows, installed by the user interface (not owned). Without them
// Preview and Design only load the template.
class IReportWindows {
public:
    virtual ~IReportWindows() = default;
    virtual void Preview(TRep& report) = 0;
    virtual void Design(TRep& report) = 0;
};
void SetReportWindows(IReportWindows* windows);
IReportWindows* ReportWindows();

class TRep {
public:
    TRep();
    virtual ~TRep();
    TRep(const TRep&) = delete;
    TRep& operator=(const TRep&) = delete;

    // Ignored when the name is empty; an empty value prints as one space.
    void AddVariable(const QString& name, const QString& value);
    // Binds a data set (not owned; it must outlive the report) under the name.
    void AddDataSet(const QString& name, TDataSet* dataSet);
    void AddDataSet(const QString& name, const TSetBase& set);
    // Binds the data sets as "d0", "d1"... in order.
    void AddDataSets(const QList<TDataSet*>& dataSets);

    // The operations that change templates, and Design, require right 10003 (refusal message and
    // EAbort).

    // Clears the template, reads the row of the identifier and loads its Fr3File when not empty.
    void Load(int id);
    // Adds an empty template to the group and returns its identifier (the highest over all
    // groups plus 1; 1 for the first).
    int NewTemplate(const QString& title, int groupId);
    void DeleteTemplate(int id);
    void RenameTemplate(int id, const QString& title);
    // Writes the template into the row of TemplateId(), adding the row when it is missing.
    void SaveTemplate();

    // Reads and writes a template file. Throw Exception when the file cannot be read or written
    // or is not a template; reading keeps TemplateId().
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;

    virtual void Preview(int id);
    virtual void Design(int id);

    // Lays the loaded template out with the bound data and variables.
    TPreparedReport Prepare();

    TReportTemplate& Template() { return m_template; }
    const TReportTemplate& Template() const { return m_template; }
    int TemplateId() const { return m_templateId; }
    void SetTemplateId(int id) { m_templateId = id; }

    // Variables in the order they were added.
    const QList<QPair<QString, QString>>& Variables() const { return m_variables; }
    std::optional<QString> VariableValue(const QString& name) const;
    const QList<QPair<QString, TDataSet*>>& DataSets() const { return m_dataSets; }
    // The lookup table of the template function Show1 (no entries by default).
    QHash<QString, int> Show1Table;

private:
    class Scope;
    QList<QPair<QString, QString>> m_variables;
    QList<QPair<QString, TDataSet*>> m_dataSets;
    TReportTemplate m_template;
    int m_templateId = 0;
};
