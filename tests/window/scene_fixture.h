#pragma once
// A bare window of the design's client size with the scene in it, and small
// verbs to change the scene as the message handling does and to read pixels.

#include "window/model/scene_model.h"
#include "window/scene_view.h"

#include <QEvent>
#include <QImage>
#include <QWidget>

#include <memory>
#include <gtest/gtest.h>

namespace tankduel::testing {

inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kGround = 0xFFF0F0F0; // window background and bar fill
inline constexpr QRgb kBarBorder = 0xFFCCCCCC;
inline constexpr QRgb kRedBody = 0xFFED1C24;
inline constexpr QRgb kBlueBody = 0xFF00A2E8;
inline constexpr QRgb kRedShellFill = 0xFFF93232;
inline constexpr QRgb kBlueShellFill = 0xFF0A9CF5;

// Runs the event loop for about `ms` milliseconds.
void processEventsFor(int ms);

// Whether the pixel is `expected`, give or take `tolerance` per channel.
::testing::AssertionResult colourNear(const QImage& image, int x, int y, QRgb expected, int tolerance = 6);

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

class SceneFixture : public ::testing::Test {
protected:
    SceneFixture();

    // Moves and turns an element as a tank or shell update does.
    void place(ElementId id, float x, float y, float angle = 0);
    void reveal(ElementId id);
    void writeLine(std::string_view line);
    // The window as painted after a refresh from the model.
    QImage grab();

    SceneModel model;
    QWidget window;
    std::unique_ptr<SceneView> view;
};

} // namespace tankduel::testing
