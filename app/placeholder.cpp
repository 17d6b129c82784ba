// Empty until the first window of the program is added.
