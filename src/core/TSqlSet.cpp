/*
 * Runs a statement on the set's connection and loads the rows into its data set. Open stores the
 * text, parameters and connection generation before it runs, so Refresh and IsCurrent reuse them
 * even after a failed run.
 */
#include "TSqlSet.h"

#include "Errors.h"
#include "Messages.h"

int TSqlSet::Open(const QString& sql, const TDBParameters& params) {
    m_sql = sql;
    m_params = params;
    m_generation = Connection().Generation();
    try {
        QSqlQuery query = Connection().OpenQuery(sql, params);
        m_dataSet->LoadFromQuery(query);
    } catch (const EDatabaseError& e) {
        m_dataSet->Close();
        ShowInfo(QStringLiteral("SQL语句错误,原文如下:\r\n") + sql + QStringLiteral("\r\n\r\n错误提示:\r\n") + e.Message());
        throw EDatabaseError(QStringLiteral("不能对已关闭的数据集进行此操作"), e.Message() + QStringLiteral("\r\n") + sql);
    }
    return m_dataSet->RecordCount();
}

void TSqlSet::Refresh() {
    if (!m_dataSet->Active()) return;
    m_dataSet->DisableControls();
    try {
        Open(m_sql, m_params);
    } catch (...) {
        // Controls are enabled again on both paths, so a failed reload does not leave observers
        // switched off.
        m_dataSet->EnableControls();
        throw;
    }
    m_dataSet->EnableControls();
}
