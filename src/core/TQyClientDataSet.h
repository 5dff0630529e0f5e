#pragma once
// A result assembled in memory by program logic (ledgers, balances, stock positions,
// document lines being edited).

#include "TSetBase.h"

class TQyClientDataSet : public TSetBase {
public:
    // Declares a field without a definition.
    template <class F> F* AddField(const QString& name, const QString& label, bool visible = true) {
        F* field = m_dataSet->Add<F>(name);
        field->DisplayLabel = label.isEmpty() ? name : label;
        field->Visible = visible;
        return field;
    }
    // Adds a field definition (name, type, size) and its field. Sizes above 20 set the field's
    // size, capped at 140; the definition keeps the requested size.
    template <class F>
    F* AddFieldDef(const QString& name, const QString& label, TFieldType dataType, bool visible = true, int size = 0) {
        m_dataSet->FieldDefs.append(TFieldDef{name, dataType, size, false});
        F* field = AddField<F>(name, label, visible);
        if (size > 20) field->SetSize(std::min(size, 140));
        return field;
    }
    // Opens the empty in-memory record set.
    void CreateDataSet() { m_dataSet->Open(); }

    TCalcProgressEvent OnProgress; // also known as CalcProgressEvent
    TProgressEvent OnProgress2;
    // Elapsed time of the last calculation; each derived Set states its unit.
    double LostTime() const { return m_lostTime; }

protected:
    void Progress(int count, int position, const QString& hint = {}) const {
        if (OnProgress) OnProgress(count, position);
        if (OnProgress2) OnProgress2(count, position, hint);
    }
    double m_lostTime = 0;
};
