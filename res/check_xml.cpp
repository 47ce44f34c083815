// Build step: fails unless every file named on the command line is
// well-formed XML.
#include <QFile>
#include <QXmlStreamReader>

#include <cstdio>

int main(int argc, char** argv) {
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            ++failures;
            continue;
        }
        // atEnd() also turns true once the reader hits an error, so this loop stops at the first
        // fault and each malformed file gets one message.
        QXmlStreamReader xml(&file);
        while (!xml.atEnd()) xml.readNext();
        if (xml.hasError()) {
            std::fprintf(stderr, "%s:%lld:%lld: %s\n", argv[i], static_cast<long long>(xml.lineNumber()),
                         static_cast<long long>(xml.columnNumber()), qPrintable(xml.errorString()));
            ++failures;
        }
    }
    // The count is folded into 1 because POSIX keeps only the low eight bits of an exit status:
    // 256 failures would read as 0.
    return failures == 0 ? 0 : 1;
}
