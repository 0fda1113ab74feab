// STARS.COM, the screen saver: a field of stars drifting across the blank text screen until
// the first key.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int ROWS = 25;
constexpr int COLUMNS = 80;
constexpr int STAR_COUNT = 60;
constexpr int FRAME_MS = 80; // one step of the drift

struct Star {
    int row;    // 0..24
    int column; // 0..79
    int speed;  // columns per step, 1..3
};

void put(int row, int column, const char* text) {
    std::printf("\x1b[%d;%dH%s", row + 1, column + 1, text);
}

} // namespace

int main() {
    termios saved{};
    bool terminal = tcgetattr(0, &saved) == 0;
    if (terminal) {
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        tcsetattr(0, TCSANOW, &raw);
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Star stars[STAR_COUNT];
    for (Star& star : stars) {
        star = Star{std::rand() % ROWS, std::rand() % COLUMNS, 1 + std::rand() % 3};
    }
    // Blank screen, no cursor.
    std::printf("\x1b[0m\x1b[2J\x1b[?25l");
    static const char* const looks[] = {"\x1b[90m.", "\x1b[37m+", "\x1b[97m*"};
    for (;;) {
        for (Star& star : stars) {
            put(star.row, star.column, " ");
            star.column -= star.speed;
            if (star.column < 0) {
                star = Star{std::rand() % ROWS, COLUMNS - 1, 1 + std::rand() % 3};
            }
            put(star.row, star.column, looks[star.speed - 1]);
        }
        std::fflush(stdout);
        pollfd input{0, POLLIN, 0};
        if (poll(&input, 1, FRAME_MS) > 0) {
            char key = 0;
            ssize_t ignored = read(0, &key, 1); // the key only ends the show
            (void)ignored;
            break;
        }
    }
    std::printf("\x1b[0m\x1b[2J\x1b[H\x1b[?25h");
    std::fflush(stdout);
    if (terminal) {
        tcsetattr(0, TCSANOW, &saved);
    }
    return 0;
}
