/* A file named libcups.so.2 that is not libcups: it exports none of the functions printing calls,
   as an installed libcups of an unsuitable version would. */
int nuvelo_sahte_cups(void)
{
    return 0;
}
