// Calls from the world into screens that the libraries above it build. Each library sets its seam at
// start-up; until then a call does nothing (tests set the seams to record the calls).
#pragma once

class Screen;

struct WorldSeams {
    // The overview map of the hero's continent as a pop-up on the current game form; false shows the
    // cells the hero has not explored too.
    void (*showOverviewMap)(bool hideUnexplored) = nullptr;
    // The adventure screen, to which the site screens return.
    Screen* (*adventureScreen)() = nullptr;
    // The screens that end the game: the days ran out at a week's end, or a search found the sceptre.
    void (*showFailScreen)() = nullptr;
    void (*showWinnerScreen)() = nullptr;
};

// The seams, for the libraries that set them and for tests that put them back.
WorldSeams& worldSeams();

// The seam's overview map; nothing while none is set.
void showOverviewMap(bool hideUnexplored);
// The seam's adventure screen, or null while none is set.
Screen* adventureScreen();
// The seams' end screens; nothing while none is set.
void showGameLost();
void showGameWon();
