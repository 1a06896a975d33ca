// Keys by place: under the us, ru and fr layouts the key in W's place reads w,
// ц and z, and every one of them drives red forward; what a key reads never
// matters where the scan code names its place, and a key is let go by its
// place even when it reads something else by then. On platforms without scan
// codes (offscreen here) keys are read by what they read.

#include "src/client/play/key_places.h"
#include "tests/play/play_fixture.h"

#include <Qt>

#include <string_view>

namespace tankduel::testing {
namespace {

// What Qt's key() gives for a letter: its upper case, a Qt::Key for Latin
// ones, the Unicode value for others.
constexpr int kCyrillicTse = 0x0426;  // Ц
constexpr int kCyrillicEf = 0x0424;   // Ф
constexpr int kCyrillicYeru = 0x042B; // Ы
constexpr int kCyrillicVe = 0x0412;   // В
constexpr int kCyrillicTe = 0x0422;   // Т
constexpr int kCyrillicKa = 0x041A;   // К

// What the places with letters read under each layout.
struct Layout {
    const char* name;
    int w, a, s, d, n, r;
};
constexpr Layout kUs{"us", Qt::Key_W, Qt::Key_A, Qt::Key_S, Qt::Key_D, Qt::Key_N, Qt::Key_R};
constexpr Layout kRu{"ru", kCyrillicTse, kCyrillicEf, kCyrillicYeru, kCyrillicVe, kCyrillicTe, kCyrillicKa};
constexpr Layout kFr{"fr", Qt::Key_Z, Qt::Key_Q, Qt::Key_S, Qt::Key_D, Qt::Key_N, Qt::Key_R};
constexpr Layout kLayouts[] = {kUs, kRu, kFr};

// Where fr puts the w: the place of us's Z.
constexpr std::uint32_t kZPlace = 52;

TEST(KeyPlaces, EveryPlaceReadsAsItselfUnderEveryLayout) {
    struct Case {
        KeyPlace place;
        std::uint32_t keycode;
        int us, ru, fr; // what the place reads
    };
    const Case cases[] = {
        {KeyPlace::W, 25, kUs.w, kRu.w, kFr.w},
        {KeyPlace::A, 38, kUs.a, kRu.a, kFr.a},
        {KeyPlace::S, 39, kUs.s, kRu.s, kFr.s},
        {KeyPlace::D, 40, kUs.d, kRu.d, kFr.d},
        {KeyPlace::N, 57, kUs.n, kRu.n, kFr.n},
        {KeyPlace::R, 27, kUs.r, kRu.r, kFr.r},
        {KeyPlace::Space, 65, Qt::Key_Space, Qt::Key_Space, Qt::Key_Space},
        {KeyPlace::Return, 36, Qt::Key_Return, Qt::Key_Return, Qt::Key_Return},
        {KeyPlace::KeypadEnter, 104, Qt::Key_Enter, Qt::Key_Enter, Qt::Key_Enter},
        {KeyPlace::Up, 111, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up},
        {KeyPlace::Left, 113, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left},
        {KeyPlace::Right, 114, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
        {KeyPlace::Down, 116, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keycode);
        EXPECT_EQ(placeKeycode(c.place), c.keycode);
        EXPECT_EQ(placeKey(c.place), c.us);
        for (int reads : {c.us, c.ru, c.fr})
            EXPECT_EQ(placeOf(KeyReading::ByPlace, c.keycode, reads), c.place) << "reading " << reads;
        // Read by key, only the US reading names the place.
        EXPECT_EQ(placeOf(KeyReading::ByKey, c.keycode, c.us), c.place);
    }
    // The Cyrillic letters name no place when read by key.
    EXPECT_EQ(placeOf(KeyReading::ByKey, 25, kCyrillicTse), std::nullopt);
}

TEST(KeyPlaces, ByPlaceTheLetterDoesNotMatter) {
    // fr's w, in the place of us's Z, is none of ours.
    EXPECT_EQ(placeOf(KeyReading::ByPlace, kZPlace, Qt::Key_W), std::nullopt);
    // A place the duel does not use, whatever it reads.
    EXPECT_EQ(placeOf(KeyReading::ByPlace, 24, Qt::Key_Space), std::nullopt);
    // An event without a scan code (made by a program) is read by its key.
    EXPECT_EQ(placeOf(KeyReading::ByPlace, 0, Qt::Key_W), KeyPlace::W);
    EXPECT_EQ(placeOf(KeyReading::ByPlace, 0, kCyrillicTse), std::nullopt);
}

TEST(KeyPlaces, ThePlatformDecidesHowKeysAreRead) {
    struct Case {
        std::string_view platform;
        KeyReading reading;
    };
    const Case cases[] = {
        {"xcb", KeyReading::ByPlace},   {"wayland", KeyReading::ByPlace}, {"offscreen", KeyReading::ByKey},
        {"windows", KeyReading::ByKey}, {"cocoa", KeyReading::ByKey},     {"", KeyReading::ByKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyReadingFor(c.platform), c.reading) << c.platform;
    PlayWindow window(Seat::HotSeat, QStringLiteral("127.0.0.1"), 1);
    EXPECT_EQ(window.keyReading(), KeyReading::ByKey) << "on the offscreen platform of the tests";
}

using PlayPlaces = PlayFixture;

TEST_F(PlayPlaces, EveryLayoutDrivesTurnsFiresAndStartsANewRoundAlike) {
    open(Seat::HotSeat, KeyReading::ByPlace);
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        const SideState before = window->game().side(Side::Red);
        struct Step {
            std::uint32_t keycode;
            int reads;
            std::vector<PositionReport> lines; // of the one tick after the press
        };
        const double x = before.x, y = before.y;
        const Step steps[] = {
            {25, layout.w, {{Side::Red, GameObject::Tank, x, y - 2, 0}}},
            {39, layout.s, {{Side::Red, GameObject::Tank, x, y, 0}}},
            {38, layout.a, {{Side::Red, GameObject::Tank, x, y, 357}}},
            {40, layout.d, {{Side::Red, GameObject::Tank, x, y, 0}}},
        };
        for (const Step& s : steps) {
            pressAt(s.keycode, s.reads);
            EXPECT_EQ(tick(), s.lines) << "keycode " << s.keycode;
            releaseAt(s.keycode, s.reads);
            EXPECT_TRUE(tick().empty()) << "keycode " << s.keycode << " let go";
        }
        pressAt(65, Qt::Key_Space);
        const std::vector<PositionReport> shot = tick();
        releaseAt(65, Qt::Key_Space);
        ASSERT_EQ(shot.size(), 1u);
        EXPECT_EQ(shot[0].object, GameObject::Shell);
        EXPECT_TRUE(window->game().side(Side::Red).shellFlying);
        // N's place starts a new round at once: the tanks, then the shell parked.
        pressAt(57, layout.n);
        releaseAt(57, layout.n);
        EXPECT_EQ(received(), (std::vector<PositionReport>{
                                  {Side::Red, GameObject::Tank, 8, 128, 0},
                                  {Side::Blue, GameObject::Tank, 280, 128, 0},
                                  {Side::Red, GameObject::Shell, -100, -100, 0},
                              }));
        EXPECT_FALSE(window->game().side(Side::Red).shellFlying);
    }
}

TEST_F(PlayPlaces, AKeyIsLetGoByItsPlaceWhateverItReadsByThen) {
    open(Seat::HotSeat, KeyReading::ByPlace);
    struct Case {
        const char* what;
        std::uint32_t keycode;
        int pressedAs, releasedAs;
    };
    const Case cases[] = {
        {"W's place: w under us, ц under ru", 25, kUs.w, kRu.w},
        {"W's place: ц under ru, z under fr", 25, kRu.w, kFr.w},
        {"D's place: в under ru, d under us", 40, kRu.d, kUs.d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressAt(c.keycode, c.pressedAs);
        EXPECT_EQ(only(tick(2), Side::Red, GameObject::Tank).size(), 2u);
        releaseAt(c.keycode, c.releasedAs);
        EXPECT_TRUE(tick(3).empty()) << "still driving after the key went up";
    }
}

TEST_F(PlayPlaces, AKeyReadingALetterInAnotherPlaceDrivesNothing) {
    open(Seat::HotSeat, KeyReading::ByPlace);
    pressAt(kZPlace, Qt::Key_W); // fr's w
    EXPECT_TRUE(tick(3).empty());
    releaseAt(kZPlace, Qt::Key_W);
    // Held in W's place, a release of fr's w lets nothing go.
    pressAt(25, kFr.w);
    releaseAt(kZPlace, Qt::Key_W);
    EXPECT_EQ(tick(2).size(), 2u);
    releaseAt(25, kFr.w);
    EXPECT_TRUE(tick().empty());
}

} // namespace
} // namespace tankduel::testing
