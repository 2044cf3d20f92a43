// flow-pictures <folder>: draws the pictures of the console's power-flow picture as PNG files
// into <folder>, with the resource file that lists them. It runs at build time; plain shapes
// on a QImage need no application object and no fonts.
#include "ArrowFrames.h"
#include "console/forms/pages/FlowPictureSet.h"
#include "PlantPictures.h"
#include "ResourceList.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <utility>
#include <vector>

using namespace qvn::flow_pictures;

namespace {

std::vector<std::pair<QString, QImage>> allPictures() {
    std::vector<std::pair<QString, QImage>> pictures{
        {SourceFile, drawSource()},
        {RectifierFile, drawRectifier()},
        {BusFile, drawBus()},
        {LoadFile, drawLoad()},
        {BatteryChargingFile, drawBattery(true)},
        {BatteryDischargingFile, drawBattery(false)},
    };
    for (ArrowSet set : {ArrowSet::Plant, ArrowSet::Charge, ArrowSet::Discharge})
        for (int frame = 1; frame <= FrameCount; ++frame)
            pictures.emplace_back(frameFile(set, frame), drawArrowFrame(set, frame));
    return pictures;
}

bool fail(const QString& message) {
    std::fprintf(stderr, "flow-pictures: %s\n", qPrintable(message));
    return false;
}

bool writePictures(const QDir& folder) {
    QStringList files;
    for (const auto& [file, image] : allPictures()) {
        if (!image.save(folder.filePath(file), "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(folder.filePath(file)));
        files << file;
    }
    QFile list(folder.filePath(QString::fromLatin1(ResourceFile)));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        list.write(resourceListText(files).toUtf8()) < 0)
        return fail(QStringLiteral("cannot write %1").arg(list.fileName()));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: flow-pictures <folder>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(path)) {
        fail(QStringLiteral("cannot create %1").arg(path));
        return 1;
    }
    return writePictures(QDir(path)) ? 0 : 1;
}
