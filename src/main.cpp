// Wiring of the real terminal comes next; for now the program only builds.
int main() { return 0; }
