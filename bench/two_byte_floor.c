/* The floor of any run that shows something: a static program that writes one
 * line end to the screen and exits. */
#include <unistd.h>

int main(void) { return write(1, "\r\n", 2) == 2 ? 0 : 1; }
