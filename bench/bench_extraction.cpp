// Extraction of the embedded anthology into the working folder, next to a
// plain copy of the same bytes with the standard library.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchSupport.h"

#include "store/EmbeddedDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>

namespace {

// An odd count makes each median a single middle run rather than the mean of two.
constexpr int Repetitions = 201;
// This is the highest program-to-copy ratio that is printed as met.
constexpr double Target = 1.5;

void PlainCopy(const QString& path, QByteArrayView bytes) {
    std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), bytes.size());
}

void Remove(const QString& path) {
    QFile::remove(path);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // The temporary folder and its contents are removed when main returns.
    const QTemporaryDir folder;
    const QString extracted = folder.path() + DatabaseFileSuffix;
    const QString copied = folder.path() + QStringLiteral("/copy.db");
    const TResourceStream stream(TResourceStream::AnthologyResourceName);
    // bytes is a view into the stream's data, so the stream must outlive every measurement.
    const QByteArrayView bytes = stream.Bytes();

    bench::PrintRatioHeader("Extraction of the database (" + std::to_string(bytes.size()) + " bytes, median of " +
                                std::to_string(Repetitions) + ")",
                            "program", "plain copy");
    bench::PrintRatioLine(
        "into an empty folder",
        bench::MeasureSideBySide(Repetitions,
                                 {[&] { Remove(extracted); }, [&] { WriteFileExclusively(extracted, bytes); }},
                                 {[&] { Remove(copied); }, [&] { PlainCopy(copied, bytes); }}),
        Target);
    // There is no prepare step, so each timed run finds the file from the run before, the warm-up
    // included.
    bench::PrintRatioLine("over a file left behind",
                          bench::MeasureSideBySide(Repetitions, {{}, [&] { WriteFileExclusively(extracted, bytes); }},
                                                   {{}, [&] { PlainCopy(copied, bytes); }}),
                          Target);
    bench::PrintRatioLine(
        "resource lookup + write, empty folder",
        bench::MeasureSideBySide(Repetitions,
                                 {[&] { Remove(extracted); },
                                  [&] {
                                      // The resource lookup is inside the timed step, so its cost
                                      // counts against the plain copy, which reuses the bytes
                                      // already looked up.
                                      const TResourceStream fresh(TResourceStream::AnthologyResourceName);
                                      WriteFileExclusively(extracted, fresh.Bytes());
                                  }},
                                 {[&] { Remove(copied); }, [&] { PlainCopy(copied, bytes); }}),
        Target);
    return 0;
}
