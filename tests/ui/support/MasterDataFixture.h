#pragma once
// Widget tests of the master-data windows: a fresh database with its fixed rows, sa logged
// in, the editors installed; and helpers to drive modal windows.

#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "support/DbTest.h"
#include "ui/masterdata/MasterEditors.h"

#include <QApplication>
#include <QDialog>
#include <QSqlQuery>
#include <QTimer>

inline QVariant Scalar(const QString& sql) {
    QSqlQuery q = Database.OpenQuery(sql);
    return q.next() ? q.value(0) : QVariant();
}

// Runs the action on the next modal window once it is open (nested runs keep working).
inline void WhenModal(std::function<void(QDialog*)> action) {
    QTimer::singleShot(0, [action] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) action(dialog);
    });
}

class MasterDataTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        CreateDatabase(Database);
        Operator.Load("sa");
        InstallMasterEditors();
    }
    void TearDown() override {
        Operator.Clear();
        DbTest::TearDown();
    }
};
