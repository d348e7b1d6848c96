// Functions with one kind of edge each, for fuzz_edges_test.py: compiled as
// the fuzz build compiles, their counted blocks must sort as named.

// Destroys nothing visible; only its call after a throwing call matters.
struct Guard {
    ~Guard();
};
void MayThrow();

// A signed sum: UBSan's overflow check adds a block that reports.
int Sum(int a, int b) { return a + b; }

// A call that may throw while g needs destroying: a landing pad.
void Cleanup(int n) {
    Guard g;
    if (n > 0) MayThrow();
}

// Inlined into its only caller, its own copy called by nobody.
int Pick(unsigned x) {
    if (x & 1u) return 3;
    return 5;
}
int UsesPick(unsigned x) { return Pick(x) + 1; }

// Not called and not inlined anywhere: a function a program may still
// call, so its edges are reachable.
int Branches(unsigned x) {
    if (x & 2u) return 7;
    return 9;
}
