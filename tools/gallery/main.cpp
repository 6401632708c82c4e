// gallery OUTPUT_DIR: opens every window of the program offscreen on a demo program directory and
// saves each as OUTPUT_DIR/<caption>.png. Exit status 0 when every picture was written.

#include "Gallery.h"

#include "app/Startup.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>

namespace {

QString safeFileName(QString name)
{
    // A caption may hold a slash, which a file name cannot.
    name.replace(u'/', u'／');
    return name.trimmed();
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::setUpApplication(application);

    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: gallery OUTPUT_DIR\n");
        return 1;
    }
    const QDir output(arguments.at(1));
    if (!output.mkpath(u"."_qs)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(output.path()));
        return 1;
    }

    QStringList failed;
    QStringList unexpected;
    {
        std::optional<gallery::GalleryContext> context;
        try {
            context.emplace();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        const std::vector<gallery::Shot>& shots = gallery::shots();
        for (size_t i = 0; i < shots.size(); ++i) {
            const gallery::Shot& shot = shots[i];
            // Until the shot is taken its caption is unknown, so a failure report names it by
            // position; the third shot without a file name shows as "#3 (named by its caption)".
            QString name = shot.fileName.isEmpty() ? QStringLiteral("#%1 (named by its caption)").arg(i + 1) : shot.fileName;
            try {
                const gallery::Picture picture = shot.take(*context);
                // A set file name wins over the window caption, and either is passed through
                // safeFileName.
                name = safeFileName(shot.fileName.isEmpty() ? picture.caption : shot.fileName);
                // Trimming can leave nothing, for example when a caption is only spaces.
                if (name.isEmpty())
                    throw std::runtime_error("the window has no caption to name the file after");
                const QString path = output.filePath(name + u".png"_qs);
                if (!picture.image.save(path, "PNG"))
                    throw std::runtime_error(QString(u"cannot write "_qs + path).toStdString());
                std::printf("wrote %s (%d×%d)\n", qPrintable(path), picture.image.width(), picture.image.height());
            } catch (const std::exception& e) {
                // One failing shot is recorded and the loop goes on to the next.
                failed << name;
                std::fprintf(stderr, "failed: %s: %s\n", qPrintable(name), e.what());
            }
        }
        // Copied out here because the closing brace destroys the context and the windows it holds,
        // before any report is printed.
        unexpected = context->unexpected();
    }
    for (const QString& note : unexpected)
        std::fprintf(stderr, "note: unasked %s\n", qPrintable(note));
    // Flushing makes the buffered "wrote" lines on stdout appear before the stderr summary.
    std::fflush(stdout);
    if (!failed.isEmpty()) {
        // The cast to qlonglong matches %lld whatever integer type the list size has.
        std::fprintf(stderr, "%lld of %zu windows failed: %s\n", qlonglong(failed.size()), gallery::shots().size(),
                     qPrintable(failed.join(u", "_qs)));
        return 1;
    }
    return 0;
}
