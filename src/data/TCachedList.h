#pragma once
// A master Set loaded whole into memory, with the list operations of IViewList: the right
// check, the editor with its save callback, the delete confirmation and the table's handling
// of a refused delete.

#include "IViewList.h"
#include "TMasterSet.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TOperator.h"

struct TViewListInfo {
    int Right;
    int ReportGroup;
    int ListGridKey;
    int PickGridKey;
};

// "...不能删除该资料..." followed by the database's message.
void ShowDataInUseError(const QString& engineMessage);

template <class S> class TCachedList : public S, public IViewList {
public:
    using R = typename S::Record;
    using S::Delete;

    explicit TCachedList(TViewListInfo info) : m_info(info) {}

    // Called with the current row by Pick; returns whether the row was taken.
    std::function<bool(const R&)> OnPick;

    void Add() override {
        Operator.RequireRight(m_info.Right);
        OpenEditor(BlankRecord());
    }

    void Edit() override {
        Operator.RequireRight(m_info.Right);
        if (!this->Active() || this->IsEmpty()) return;
        OpenEditor(this->AsData());
    }

    void Delete() override {
        Operator.RequireRight(m_info.Right);
        if (!this->Active() || this->IsEmpty()) return;
        const R record = this->AsData();
        if (!ConfirmDelete(record.Name)) return;
        bool deleted = false;
        try {
            deleted = S::Delete(record.Id);
        } catch (const EDatabaseError& e) {
            if (this->Sql().DeleteFailure != TDeleteFailure::ListShowsData) throw;
            ShowDataInUseError(e.Message());
            return;
        }
        if (deleted) this->MirrorDelete(QStringLiteral("Id"), record.Id);
    }

    void Refresh() override { this->Load(); }

    void Print() override {
        if (ListPrinter()) ListPrinter()(m_info.ReportGroup, this->DataSet());
    }

    void Filter(const QString& keyword) override { this->KeywordFilter(keyword); }

    bool Pick() override {
        if (!OnPick || !this->Active() || this->IsEmpty()) return false;
        return OnPick(this->AsData());
    }

    // The editors' save callback: saves to the database, then puts the record into the loaded
    // rows. False (the editor stays open) when no row was written.
    bool SaveRecord(R& record) {
        if (!this->Save(record)) return false;
        this->SetAsData(record);
        return true;
    }

    TDataSet* ListDataSet() const override { return this->DataSet(); }
    int Right() const override { return m_info.Right; }
    int ReportGroup() const override { return m_info.ReportGroup; }
    int ListGridKey() const override { return m_info.ListGridKey; }
    int PickGridKey() const override { return m_info.PickGridKey; }

protected:
    // The record a new entry starts from.
    virtual R BlankRecord() const { return R{}; }

private:
    void OpenEditor(const R& record) {
        if (auto& editor = EditorOf<R>()) editor(record, [this](R& r) { return SaveRecord(r); });
    }

    TViewListInfo m_info;
};
