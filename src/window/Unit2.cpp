#include "window/Unit2.h"

#include "feed/number_text.h"
#include "window/model/position_update.h"
#include "window/scene_view.h"

TForm2* Form2 = nullptr;

namespace {
constexpr int kDesignClientWidth = 367;
constexpr int kDesignClientHeight = 480;
}

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Сервер"));
    resize(kDesignClientWidth, kDesignClientHeight);
    // The view registers itself for the model's changes: workers only mark
    // the scene changed and the UI repaints when it gets to it.
    view_ = std::make_unique<tankduel::SceneView>(this, scene_);
    TcpServer1.OnExecute = [this](tankduel::ConnectionContext& context) { TcpServer1Execute(context); };
}

TForm2::~TForm2() {
    FormDestroy(this);
}

void TForm2::FormShow(QObject*) {
    {
        auto edit = scene_.edit();
        edit.red() = 0;
        edit.blue() = 0;
    }
    TcpServer1.setActive(true);
}

void TForm2::FormDestroy(QObject*) {
    TcpServer1.setActive(false);
}

void TForm2::TcpServer1Execute(tankduel::ConnectionContext& AContext) {
    // One line, plus the whole lines that arrived with it, in one change.
    tankduel::applyArrivedLines(scene_, AContext.socket(), tankduel::FormatSettings);
}
