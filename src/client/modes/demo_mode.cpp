// demo: two simulated players, each on its own connection, at the match's
// tick rate, until --seconds pass, Ctrl-C, or the server closes.

#include "src/client/modes/modes.h"
#include "src/client/net/feed_connection.h"
#include "src/client/process/stop_request.h"
#include "src/client/sim/demo_match.h"
#include "src/client/sim/simulation.h"
#include "src/client/words/translate.h"

#include <random>
#include <thread>

namespace tankduel {

namespace {
// A tick whose lines the server has not taken within this time ends the demo.
constexpr auto kSendPatience = std::chrono::seconds(5);
} // namespace

int runDemo(const FeedOptions& options, std::ostream& out, std::ostream&) {
    const char16_t decimalSeparator = feedDecimalSeparator(options);
    const auto addresses = resolveServer(options.host, options.port);
    FeedConnection red(addresses);
    FeedConnection blue(addresses);

    DemoMatch match(std::random_device{}());
    std::vector<PositionReport> reports;
    std::string redText, blueText;
    const auto tick = std::chrono::duration<double>(1.0 / simulation::kTicksPerSecond);
    const auto start = Clock::now();
    const auto end =
        options.seconds
            ? start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*options.seconds))
            : Clock::time_point::max();
    std::int64_t ticks = 0;
    // At least one tick, however late the first check comes.
    do {
        reports.clear();
        match.step(reports);
        redText.clear();
        blueText.clear();
        for (const PositionReport& report : reports)
            (report.side == Side::Red ? redText : blueText) += formatReport(report, decimalSeparator);
        red.sendAll(redText, Clock::now() + kSendPatience);
        blue.sendAll(blueText, Clock::now() + kSendPatience);
        for (FeedConnection* c : {&red, &blue})
            if (c->peek() != FeedConnection::Peer::Open)
                throw FeedError(trText("Run", "the server closed a demo connection"));
        ++ticks;
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(tick * ticks));
    } while (!stopRequested && Clock::now() < end);

    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out << "demo: " << ticks << " ticks in " << seconds << " s; red fired " << match.shots(Side::Red) << " and hit "
        << match.hits(Side::Red) << ", blue fired " << match.shots(Side::Blue) << " and hit " << match.hits(Side::Blue)
        << " (the demo's own count)\n";
    return 0;
}

} // namespace tankduel
