#include "src/window/scene_view.h"

#include "src/window/line_text.h"
#include "src/window/scene/design_geometry.h"

#include <QEvent>
#include <QScreen>

#include <cmath>
#include <limits>

namespace tankduel {

namespace {

constexpr qreal kFallbackFrameRate = 60; // Hz, when the screen tells none

} // namespace

SceneView::SceneView(QWidget* window, SceneModel& model, MessageField messageField)
    : window_(window), model_(model), pacer_([this] { showModel(); }, [this] { return frameLength(); }) {
    QPalette background = window->palette();
    background.setColor(QPalette::Window, QColor::fromRgba(kBackground));
    window->setPalette(background);
    window->setAutoFillBackground(true);

    // Siblings stack in creation order, which is the paint order: the field
    // and the bar over the message field.
    if (messageField == MessageField::Shown) {
        Edit1 = new QLineEdit(window);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit1->setMaxLength(std::numeric_limits<int>::max()); // a line is held whole
        QPalette text = Edit1->palette();
        text.setColor(QPalette::Text, Qt::black);
        Edit1->setPalette(text);
    }
    match = new MatchField(window);
    match->setObjectName(QStringLiteral("match"));
    field = match->field;
    Panel1 = match->Panel1;
    Label1 = match->Label1;
    Label2 = match->Label2;

    layout();
    window->installEventFilter(this);
    model_.setOnChanged([this] { requestRefresh(); });
    refreshNow();
}

SceneView::~SceneView() {
    model_.setOnChanged(nullptr);
}

void SceneView::showModel() {
    const SceneSnapshot scene = model_.snapshot();
    if (Edit1)
        showLine(scene);
    match->showScene(scene);
    emit refreshed();
}

void SceneView::showLine(const SceneSnapshot& scene) {
    if (scene.edit1Version == shownEdit1Version_)
        return;
    shownEdit1Version_ = scene.edit1Version;
    const QString line = lineToText(scene.edit1);
    // Writing the held text again would drop the user's selection; but when
    // the lines differed, one of them replaced it already.
    if (scene.edit1LinesDiffered || line != Edit1->text()) {
        Edit1->setText(line);
        // setText leaves the cursor at the end, which would scroll a long
        // line's start (its digits) out of view.
        Edit1->setCursorPosition(0);
    }
}

bool SceneView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize)
        layout();
    return QObject::eventFilter(watched, event);
}

void SceneView::layout() {
    const int width = window_->width();
    if (Edit1)
        Edit1->setGeometry(0, 0, width, design::kEdit1Height);
    // The field and the bar span the whole window.
    match->setGeometry(0, 0, width, window_->height());
    match->placeElements();
}

std::chrono::nanoseconds SceneView::frameLength() const {
    const QScreen* screen = window_->screen();
    qreal rate = screen ? screen->refreshRate() : 0;
    if (!(rate >= 1))
        rate = kFallbackFrameRate;
    return std::chrono::nanoseconds(std::llround(1e9 / rate));
}

} // namespace tankduel
