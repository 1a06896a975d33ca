#include "src/window/Unit2.h"

#include "src/ingest/connection_batch.h"
#include "src/window/scene/design_geometry.h"
#include "src/window/scene_view.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Сервер"));
    resize(tankduel::design::kClientWidth, tankduel::design::kClientHeight);
    // The view registers itself for the model's changes: workers only mark
    // the scene changed and the UI repaints when it gets to it.
    view_ = std::make_unique<tankduel::SceneView>(this, scene_);
    TcpServer1.OnExecute = [this](tankduel::ConnectionContext& context) { TcpServer1Execute(context); };
}

TForm2::~TForm2() {
    FormDestroy(this);
}

void TForm2::FormShow(QObject*) {
    scene_.change().setCounters(0, 0);
    TcpServer1.setActive(true);
}

void TForm2::FormDestroy(QObject*) {
    TcpServer1.setActive(false);
}

void TForm2::TcpServer1Execute(tankduel::ConnectionContext& AContext) {
    // The line, and the whole lines that arrived with it, in one change.
    tankduel::applyNextBatch(AContext, tankduel::FormatSettings, scene_);
}
