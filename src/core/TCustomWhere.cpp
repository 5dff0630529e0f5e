/*
 * Start opens the set and appends its one condition record; Reset empties an open set in place,
 * otherwise it calls Start.
 */
#include "TCustomWhere.h"

void TCustomWhere::Start() {
    CreateDataSet();
    m_dataSet->Append();
}

void TCustomWhere::Reset() {
    if (!m_dataSet->Active()) {
        Start();
        return;
    }
    m_dataSet->Cancel();
    m_dataSet->EmptyDataSet();
    m_dataSet->Append();
}

