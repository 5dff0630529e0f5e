/*
 * Declares the commission finder window, which owns its result list and overrides the query and
 * the starting conditions of the shared document finder.
 */
#pragma once
// "提成单查找": the commission documents of a period.

#include "ui/documents/TDocumentFinderFrm.h"

#include "trade/TSalemancutFinder.h"

class TSalemancutFinderFrm : public TDocumentFinderFrm {
    Q_OBJECT
public:
    explicit TSalemancutFinderFrm(QWidget* parent = nullptr);
    TSalemancutFinder& List() { return m_list; }

    TqyDateTimePicker *dtpBegin1, *dtpEnd1;

protected:
    void RunQuery() override;
    void FirstConditions() override;

private:
    TSalemancutFinder m_list;
};
