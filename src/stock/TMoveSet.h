#pragma once
// The transfer and stock-count headers that match a condition, in business-date order.

#include "TMoveCondition.h"

#include "core/TQuerySet.h"

class TMoveSet : public TQuerySet {
public:
    TMoveSet();
    using TQuerySet::Open;
    // Runs the list with the current Condition; returns the row count.
    int Open();
    TMoveCondition& Condition() { return m_condition; }

private:
    TMoveCondition m_condition;
};

class TRegulateSet : public TQuerySet {
public:
    TRegulateSet();
    using TQuerySet::Open;
    int Open();
    TReguCondition& Condition() { return m_condition; }

private:
    TReguCondition m_condition;
};
