// The "menu" target: the messages reach the client in its main menu.
extern const bool FUZZ_IN_MATCH;
const bool FUZZ_IN_MATCH = false;
