// The "match" target: the messages reach the client in a fight.
extern const bool FUZZ_IN_MATCH;
const bool FUZZ_IN_MATCH = true;
