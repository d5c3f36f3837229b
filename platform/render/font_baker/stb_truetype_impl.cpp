// stb's TrueType rasteriser for the font baker (third-party code, built without our warning flags).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
