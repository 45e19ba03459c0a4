// Registering the program's embedded Tahoma faces.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/FontFaces.h"

#include <QFontDatabase>
#include <QResource>

#include <algorithm>

namespace {

constexpr const char* EmbeddedFaces[] = {":/fonts/LantorTahoma.ttf", ":/fonts/LantorTahoma-Bold.ttf"};

// The bytes of an embedded face, without copying them.
QByteArray EmbeddedFace(const char* path) {
    const QResource resource(QString::fromLatin1(path));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
}

}  // namespace

bool RegisterProgramTahoma() {
    return std::ranges::all_of(EmbeddedFaces, [](const char* path) {
        const QByteArray face = EmbeddedFace(path);
        return !face.isEmpty() && QFontDatabase::addApplicationFontFromData(face) >= 0;
    });
}
