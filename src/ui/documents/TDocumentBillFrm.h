#pragma once
// Binds a document window to its kind's service: Bill is a TDocumentBill (load, save, delete,
// approve, prior / next / last Id), Base is TDocumentFrm or a window derived from it that
// holds the kind's controls. The kind's window supplies only how a record is shown in its
// controls, built from them, checked and started:
//
//   class TMoveBillFrm : public TDocumentBillFrm<TMoveBill, TStockBillFrm> {
//       void ShowRecord(const RMove&) override;           // record -> controls
//       RMove BuildRecord() override;                     // controls -> record
//       QString Validate(const RMove&) override;          // the service's checks
//       void StartNew(RMove&) override;                   // defaults of a new document
//       void PrintCurrent() override;  TDocumentFinderFrm* CreateFinder() override;
//   };

#include "ui/documents/TDocumentFrm.h"

#include "core/Format.h"
#include "core/TOperator.h"
#include "data/TDB.h"

#include <QDateTime>
#include <utility>

template <class Bill, class Base = TDocumentFrm> class TDocumentBillFrm : public Base {
public:
    using Record = typename Bill::Record;

    template <class... Args> explicit TDocumentBillFrm(Args&&... args) : Base(std::forward<Args>(args)...) {}

    bool LoadBill(int id) override {
        Record r;
        r.Id = id;
        if (!Bill::Load(r)) {
            this->NotFound(id);
            return false;
        }
        m_current = r;
        m_deletedId = 0;
        this->TakeCurrent();
        return true;
    }

    // Shows the window and loads a document into it (0 or less: the latest one); false after the
    // not-found message, the window then showing nothing.
    bool ShowOn(int id) {
        if (id <= 0 && !Bill::LastId(id)) id = 0;
        this->show();
        if (id > 0) return LoadBill(id);
        this->NotFound(id);
        return false;
    }

    // The document last loaded or saved; an empty record after it was deleted.
    const Record& Current() const { return m_current; }

protected:
    // --- what the kind supplies
    virtual void ShowRecord(const Record& r) = 0;
    // The record the controls describe (State() tells whether it is new or a modified one).
    virtual Record BuildRecord() = 0;
    // The service's checks before saving; empty when it may be saved.
    virtual QString Validate(const Record& r) = 0;
    // The kind's defaults of a new document (not of a copy).
    virtual void StartNew(Record&) {}

    // Where the record the controls describe starts: the current document when it is being
    // modified, else an empty record prepared by the operator now.
    Record EditedRecord() const {
        if (this->State() == TDocumentFrm::Modified) return m_current;
        Record r;
        r.Billman = Operator.LoginId;
        r.BillTime = TDB::ServerNow();
        return r;
    }

    int CurrentId() const override { return m_current.Id; }
    bool CurrentApproved() const override { return m_current.CheckTime.isValid(); }
    QString CurrentBillman() const override { return m_current.Billman; }
    QString CurrentCode() const override { return m_current.Code; }
    void ShowCurrent() override { ShowRecord(m_current); }

    void ShowNewRecord(bool copy) override {
        Record r;
        if (copy) {
            r = m_current;
            r.Code.clear();
            if constexpr (requires { r.Details; })
                for (auto& line : r.Details) line.dlId = 0;
            r.Checkman.clear();
            r.CheckTime = {};
        } else {
            StartNew(r);
        }
        r.Id = 0;
        const QDateTime now = TDB::ServerNow();
        if constexpr (requires { r.BizDate; }) r.BizDate = QDateTime(now.date(), QTime(0, 0));
        r.Billman = Operator.LoginId;
        r.BillTime = now;
        ShowRecord(r);
    }

    void ShowEmpty() override {
        Record r;
        if constexpr (requires { r.BizDate; }) r.BizDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        ShowRecord(r);
    }

    TSaveOutcome SaveRecord(QString& message) override {
        Record r = BuildRecord();
        message = Validate(r);
        if (!message.isEmpty()) return TSaveOutcome::Invalid;
        if constexpr (requires { r.BizDate.date(); })
            if (!this->DateConfirmed(r.BizDate.date())) return TSaveOutcome::Declined;
        if (!Bill::Save(r, message)) return TSaveOutcome::Failed;
        m_current = r;
        return TSaveOutcome::Saved;
    }

    bool DeleteCurrent(QString& message) override {
        if (!Bill::Delete(m_current, message)) return false;
        // A deleted document is nothing to come back to (New then Cancel shows nothing); prior
        // and next still go from where it was.
        m_deletedId = m_current.Id;
        m_current = Record{};
        return true;
    }
    bool CheckCurrent() override { return Bill::Check(m_current); }
    QString Diagnosis(bool deleting) const override {
        Record stored;
        stored.Id = m_current.Id;
        if (stored.Id <= 0) return {};
        if (!Bill::Load(stored)) return QStringLiteral("单据已经被删除.");
        if (stored.CheckTime.isValid())
            return deleting ? QStringLiteral("单据已经被其他用户%1审核,不允许删除.").arg(stored.Checkman)
                            : QStringLiteral("单据已经被用户%1在%2时审核.")
                                  .arg(stored.Checkman,
                                       FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), stored.CheckTime));
        if (stored.Billman != Operator.LoginId)
            return QStringLiteral("操作员%1不是单据的编制人%2,不允许%3.")
                .arg(Operator.LoginId, stored.Billman, deleting ? QStringLiteral("删除") : QStringLiteral("修改"));
        return {};
    }
    int PriorIdOfCurrent() const override { return Bill::PriorId(Position()); }
    int NextIdOfCurrent() const override { return Bill::NextId(Position()); }

    Record m_current;

private:
    Record Position() const {
        if (m_current.Id > 0 || m_deletedId <= 0) return m_current;
        Record at;
        at.Id = m_deletedId;
        return at;
    }

    int m_deletedId = 0;
};

// Holds a window's line set so that it exists before the window's base builds the grid over it:
// a window derives from it first.
template <class L> struct TLineSetHolder {
    L m_lineSet;
};
