#include "scene_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdlib>

namespace tankduel::testing {

void processEventsFor(int ms) {
    QDeadlineTimer deadline(ms);
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    while (!deadline.hasExpired());
}

::testing::AssertionResult colourNear(const QImage& image, int x, int y, QRgb expected, int tolerance) {
    const QRgb got = image.pixel(x, y);
    const bool near = std::abs(qRed(got) - qRed(expected)) <= tolerance &&
                      std::abs(qGreen(got) - qGreen(expected)) <= tolerance &&
                      std::abs(qBlue(got) - qBlue(expected)) <= tolerance;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is #" << QString::number(got & 0xFFFFFF, 16).toStdString()
           << ", expected #" << QString::number(expected & 0xFFFFFF, 16).toStdString();
}

SceneFixture::SceneFixture() {
    window.resize(367, 480);
    view = std::make_unique<SceneView>(&window, model);
    window.show();
    QCoreApplication::processEvents();
}

void SceneFixture::place(ElementId id, float x, float y, float angle) {
    auto edit = model.edit();
    edit.setX(id, x);
    edit.setY(id, y);
    edit.setAngle(id, angle);
}

void SceneFixture::reveal(ElementId id) {
    model.edit().makeVisible(id);
}

void SceneFixture::writeLine(std::string_view line) {
    model.edit().setEdit1Text(line);
}

QImage SceneFixture::grab() {
    view->refreshNow();
    QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.devicePixelRatio(), 1.0) << "the tests expect scale 1";
    return image;
}

} // namespace tankduel::testing
