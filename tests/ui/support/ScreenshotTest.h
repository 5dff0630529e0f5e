#pragma once
// Screenshot tests: pictures of windows saved where TRADEBOOK_SCREENSHOT_DIR points
// (docs/screenshots when refreshing them), else in a temporary folder.

#include "support/DbTest.h"

#include "core/TCompany.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "reports/DefaultTemplates.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

class ScreenshotTest : public DbTest {
protected:
    QString PathOf(const QString& name) {
        const QString folder = qEnvironmentVariable("TRADEBOOK_SCREENSHOT_DIR", temp.path());
        QDir().mkpath(folder);
        return QDir(folder).filePath(name);
    }
    // Shows the window and saves what it shows.
    static void Save(QWidget* window, const QString& path) {
        window->show();
        const QImage shot = window->grab().toImage();
        EXPECT_GT(shot.width(), 300);
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
    }
    // The demonstration firm with the default print templates, logged in as sa.
    static void OpenDemonstrationFirm() {
        CreateDatabase(Database);
        InsertDefaultTemplates(Database);
        DemoOptions demo;
        FillDemoData(Database, demo);
        Company.Load();
        LoadDisplaySettings();
        Operator.Load(QStringLiteral("sa"));
    }
    // Saves the first page of a PDF as <name>.png; false when pdftoppm is not installed.
    bool SavePdfPage(const QString& pdf, const QString& name) {
        QProcess pdftoppm;
        const QString png = PathOf(name);
        pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                    QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                    QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, png});
        if (!pdftoppm.waitForFinished(30000) || pdftoppm.exitCode() != 0) return false;
        EXPECT_FALSE(QImage(png + QStringLiteral(".png")).isNull());
        return true;
    }
    QTemporaryDir temp;
};
