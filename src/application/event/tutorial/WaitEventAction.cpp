#include "application/event/tutorial/WaitEventAction.h"

// Everything of the wait lies in the runner's report matching.
