// tradebook-cli post: enters documents described as JSON, one document per line, through the
// same services as the windows.

#include "CliCommand.h"
#include "DocumentPoster.h"

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"

#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

#include <cstdio>

namespace {

// What the services say through the message interface (a missing right, a negative-stock
// warning), kept to be printed with the document it belongs to. Questions are answered No.
class TCollectingMessenger : public IMessenger {
public:
    // Every message is kept with its whitespace collapsed. A Yes/No or Yes/No/Cancel question gets
    // No and any other button set gets Cancel, so no service waits for an answer.
    TMsgResult MessageBox(const QString& text, const QString&, TMsgIcon, TMsgButtons buttons) override {
        texts << text.simplified();
        return buttons == TMsgButtons::YesNo || buttons == TMsgButtons::YesNoCancel ? TMsgResult::No
                                                                                    : TMsgResult::Cancel;
    }
    // Cleared before each document, so it holds only what that document's posting said.
    QStringList texts;
};

int RunPost(const QString& connection, const QStringList& arguments) {
    QStringList args = arguments;
    // Without --operator the job runs as sa.
    QString login = QStringLiteral("sa");
    QString path;
    // Options and the file name may come in any order. A second file name, an unknown -- option or
    // --operator without a value throws.
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--operator")) {
            if (args.isEmpty()) throw Exception(QStringLiteral("--operator needs a login name"));
            login = args.takeFirst();
        } else if (arg.startsWith(QLatin1String("--"))) {
            throw Exception(QStringLiteral("unknown option %1 (see --help)").arg(arg));
        } else if (path.isEmpty()) {
            path = arg;
        } else {
            throw Exception(QStringLiteral("post takes one file"));
        }
    }
    QTextStream err(stderr);
    if (path.isEmpty()) {
        err << "tradebook-cli: post needs a file (- for standard input)\n";
        return 2;
    }
    QFile file(path);
    if (path != QLatin1String("-") && !file.open(QIODevice::ReadOnly)) {
        err << "tradebook-cli: cannot read " << path << ": " << file.errorString() << "\n";
        return 2;
    }
    // Standard input is read as it comes, line by line.
    QTextStream in(stdin);
    // For "-" the stream stays on standard input; otherwise it reads the opened file.
    if (path != QLatin1String("-")) in.setDevice(&file);

    OpenForJob(connection, login);
    TCollectingMessenger messenger;
    // Installed so that what the services say while posting each document lands in
    // messenger.texts. It is removed again before the normal return.
    SetMessenger(&messenger);

    QTextStream out(stdout);
    int refused = 0;
    QString text;
    // number counts every input line, blank ones included, so reported line numbers match the
    // file.
    for (int number = 1; in.readLineInto(&text); ++number) {
        const QByteArray line = text.trimmed().toUtf8();
        if (line.isEmpty()) continue;
        messenger.texts.clear();
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(line, &error);
        TPostResult result;
        // Input that is not an object is refused without calling the poster. A parse error reports
        // its text and offset, while valid JSON of another shape, such as an array, gets the plain
        // message.
        if (!json.isObject()) {
            result.Message = error.error != QJsonParseError::NoError
                                 ? QStringLiteral("not JSON: %1 at %2").arg(error.errorString()).arg(error.offset)
                                 : QStringLiteral("a document must be a JSON object");
        } else {
            result = TDocumentPoster::Post(json.object());
        }
        // For a posted document, its collected messages go to stderr as warnings and stdout gets
        // the line "kind Id Code".
        if (result.Done) {
            for (const QString& text : messenger.texts) err << "line " << number << ": warning: " << text << "\n";
            out << result.Kind << ' ' << result.Id << ' ' << result.Code << "\n";
        } else {
            ++refused;
            QString why = result.Message.simplified();
            // When the poster leaves no message, as after a missing right reported only through
            // the messenger, the collected texts become the reason.
            if (why.isEmpty()) why = messenger.texts.join(QStringLiteral(" "));
            err << "line " << number << ": refused: " << why << "\n";
        }
        // Flushed after every document so results appear as each line is handled, even while
        // standard input is still being read.
        out.flush();
        err.flush();
    }
    SetMessenger(nullptr);
    // Exit code 1 when at least one document was refused, even if others were posted.
    return refused > 0 ? 1 : 0;
}

CliRegistrar post({QStringLiteral("post"), QStringLiteral("post FILE|- [--operator LOGIN]"),
                   QStringLiteral("enter documents given as JSON lines; prints \"kind Id Code\" per document"), true,
                   RunPost});

} // namespace
