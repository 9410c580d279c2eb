// No resources: the weak default for a program linked without its resources (trelres, RES).
// Kept apart from resource.cpp so that no compiler sees these values where it reads them.
extern const unsigned char hostresdata[];
extern const unsigned int hostressize;
__attribute__((weak)) extern const unsigned char hostresdata[] = {0};
__attribute__((weak)) extern const unsigned int hostressize = 0;
