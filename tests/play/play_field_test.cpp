// The play window's field: drawn by the server's own scene widgets from the
// lines this client sent, pixel for pixel what the server's window draws from
// the same lines below its message field; the score bar counting the hits of
// those lines since the connection began; the caption in the message field's
// place, and the notice that asks for a click while the keys go elsewhere.

#include "src/client/play/hit_effects.h"
#include "src/client/play/scaled_field.h"
#include "src/window/scene_view.h"
#include "tests/play/play_fixture.h"
#include "tests/support/scene_pixels.h"
#include "tests/support/server_lines.h"

#include <QWidget>

namespace tankduel::testing {
namespace {

constexpr QRgb kNoticeFill = 0xFFFFE680;

class PlayFieldTest : public PlayFixture {
protected:
    // The field as painted after a refresh from its scene.
    QImage grabField() {
        window->field().view().refreshNow();
        QImage image = window->field().grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.size(), QSize(367, 480));
        return image;
    }

    // What the server's own window draws from every line the listener got.
    QImage serverPicture() {
        QWidget server;
        server.resize(367, 480);
        SceneModel scene;
        SceneView view(&server, scene);
        applyLines(scene, listener.lines());
        view.refreshNow();
        return server.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Rows from the score bar down are the same in both pictures.
    // Once a hit's burst and pulse are over.
    void expectAsTheServerDraws() {
        received(); // every line sent has reached the listener
        window->field().view().refreshNow();
        for (int frame = 0; frame < HitEffects::kFrames; ++frame)
            window->field().effects().advanceFrame();
        const QImage field = grabField();
        const QImage server = serverPicture();
        int differing = 0;
        for (int y = 49; y < 480; ++y)
            for (int x = 0; x < 367; ++x)
                differing += field.pixel(x, y) != server.pixel(x, y);
        EXPECT_EQ(differing, 0) << "pixels of the field unlike the server's window";
    }
};

TEST_F(PlayFieldTest, AtStartTheMatchWindowsDesign) {
    open();
    EXPECT_EQ(window->screen().scoreText(), "Red 0 : 0 Blue");
    expectProbes(grabField(), {
                                  {"corner of the message field's place", 1, 1, kGround},
                                  {"bar top border", 200, 49, kBarBorder},
                                  {"bar bottom border", 200, 80, kBarBorder},
                                  {"bar fill", 200, 65, kGround},
                                  {"field", 200, 300, kGround},
                                  {"red tank corner", 8, 128, kWhite},
                                  {"red barrel", 23, 133, kRedBody},
                                  {"red track outline", 9, 143, kBlack},
                                  {"blue tank corner", 280, 128, kWhite},
                                  {"blue barrel", 295, 133, kBlueBody},
                                  {"no notice while focused", 183, 222, kGround},
                              });
    EXPECT_EQ(window->field().view().Label1->text(), "0");
    EXPECT_EQ(window->field().view().Label2->text(), "0");
    expectAsTheServerDraws();
}

TEST_F(PlayFieldTest, TanksAndShellsWhereTheLinesPutThem) {
    open();
    press(Qt::Key_W);
    tick(10); // red up 20 px, to (8, 108)
    release(Qt::Key_W);
    press(Qt::Key_Down);
    tick(10); // blue down 20 px, to (280, 148)
    release(Qt::Key_Down);
    press(Qt::Key_Return);
    const std::vector<PositionReport> shell = only(tick(8), Side::Blue, GameObject::Shell);
    release(Qt::Key_Return);
    ASSERT_FALSE(shell.empty());
    const int cx = int(shell.back().x) + 5, cy = int(shell.back().y) + 7;
    expectProbes(grabField(), {
                                  {"red barrel, moved up", 23, 113, kRedBody},
                                  {"where red's turret stood", 23, 150, kGround},
                                  {"blue barrel, moved down", 295, 153, kBlueBody},
                                  {"where blue's barrel stood", 295, 131, kGround},
                                  {"blue shell in flight", cx, cy, kBlueShellFill},
                              });
    expectAsTheServerDraws();
}

TEST_F(PlayFieldTest, TheBarCountsTheHitsSinceTheConnectionBegan) {
    open();
    turnTo(Side::Red, 90);
    tap(Qt::Key_Space);
    tickUntilQuiet();
    window->field().view().refreshNow();
    EXPECT_EQ(window->field().view().Label1->text(), "1") << "red's shot at the blue tank";
    EXPECT_EQ(window->field().view().Label2->text(), "0");
    expectAsTheServerDraws();

    // A new round keeps the count, as the server keeps its score.
    tap(Qt::Key_N);
    received();
    EXPECT_EQ(window->field().scene().peek().label1, 1);

    // The server comes back: it may be a new one, so the count starts again.
    const std::uint16_t port = listener.port();
    listener.stop();
    ASSERT_TRUE(processUntil([&] { return !window->connection().isConnected(); }));
    // Keys drive nothing while nobody listens, and nothing is drawn.
    press(Qt::Key_S);
    for (int i = 0; i < 5; ++i)
        window->stepTick();
    release(Qt::Key_S);
    EXPECT_EQ(window->game().side(Side::Red).y, 128) << "driven while nobody listened";
    EXPECT_EQ(window->field().scene().peek()[Element::RedTank].y, 128) << "drawn while nobody listened";
    RecordingListener server(port);
    ASSERT_TRUE(processUntil([&] { return window->connection().isConnected() && server.lines().size() >= 2; }));
    const SceneSnapshot scene = window->field().scene().peek();
    EXPECT_EQ(scene.label1, 0);
    EXPECT_EQ(scene.label2, 0);
    EXPECT_EQ(scene[Element::RedTank].y, 128) << "the greeting puts red where it stands now";
}

TEST_F(PlayFieldTest, TheNoticeCoversTheFieldWhileTheKeysGoElsewhere) {
    open();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(processUntil([&] { return !window->isActiveWindow(); }));
    ScaledField& screen = window->screen();
    EXPECT_EQ(screen.banner().title(), "Click here to play");
    const QRect card = screen.banner().cardRect().translated(screen.fieldRect().topLeft());
    ASSERT_FALSE(card.isEmpty());
    // On the left track: solid red at every scale, unlike the turret's middle.
    const QPoint red = screen.fieldRect().topLeft() + QPoint(12, 140) * screen.scale();
    const QImage shown = screen.grab().toImage();
    expectProbes(shown, {
                            {"notice", card.left() + 4, card.center().y(), FieldBanner::kNoticeCard},
                            {"beside the notice", card.left() - 4, card.center().y(), kGround},
                            {"red tank, clear of it, not dimmed", red.x(), red.y(), kRedBody},
                        });
    window->activateWindow();
    ASSERT_TRUE(processUntil([&] { return window->isActiveWindow(); }));
    EXPECT_FALSE(screen.banner().shown());
    const QImage back = screen.grab().toImage();
    expectProbes(back, {{"notice gone", card.left() + 4, card.center().y(), kGround}});
}

} // namespace
} // namespace tankduel::testing
