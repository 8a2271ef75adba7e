// Linked with one floor's whole library and the floors it names, so that the build fails on any
// symbol the floor takes from a floor above it.
int main()
{
    return 0;
}
